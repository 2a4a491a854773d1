CD C:\TOLVATEMP\
call run_marc -j marc1 -b n
dir "D:\models\marc1.dat" > C:"\TOLVATEMP\ktdir.out"
