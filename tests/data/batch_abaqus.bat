CD C:\TOLVATEMP\
del "C:\TOLVATEMP\ktemp.*"
copy "D:\models\a.inp" "C:\TOLVATEMP\ktemp.inp"
call abq682se job=ktemp interactive
del "D:\models\a.dat"
copy "C:\TOLVATEMP\ktemp.dat" "D:\models\a.dat"
dir "D:\models\a.dat"> "C:\TOLVATEMP\ktdir.out"
