set HOME=C:\TOLVATEMP
set OMP_NUM_THREADS=4
C:
CD C:\TOLVATEMP\
del "C:\TOLVATEMP\ktemp.*"
copy "D:\models\beam.inp" "C:\TOLVATEMP\ktemp.inp"
timeout 2
"C:\CalculiX\ccx" ktemp
del "D:\models\beam.frd"
del "D:\models\beam.dat"
del "D:\models\beam.dat.ref"
copy "C:\TOLVATEMP\ktemp.frd" "D:\models\beam.frd"
timeout 2
dir "D:\models\beam.frd" > "C:\TOLVATEMP\ktdir.out"
