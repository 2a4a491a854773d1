CD C:\TOLVATEMP\
del *.PCE
del "C:\TOLVATEMP\ktemp.nis"
del "C:\TOLVATEMP\ktemp.out"
del "C:\TOLVATEMP\ktdir.out"
copy "D:\models\plate.nis" "C:\TOLVATEMP\ktemp.nis"
"NISA2-V12" "C:\TOLVATEMP\ktemp.nis" "C:\TOLVATEMP\ktemp.out" return
del "D:\models\plate.out"
copy "C:\TOLVATEMP\ktemp.out" "D:\models\plate.out"
dir "D:\models\plate.out"> "C:\TOLVATEMP\ktdir.out"
del dsp*.ses
del dsp*.dbs
del *.TMP
cd "D:\models"
del *.TMP
