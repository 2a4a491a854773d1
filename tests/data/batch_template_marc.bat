call run_marc -j "m1" -b n
dir ""D:\w\m1".t19" > "C:\TOLVATEMP\ktdir.out"
