set HOME=C:\TOLVATEMP
set OMP_NUM_THREADS=4
D:
CD "D:\models"
"C:\CalculiX\ccx" "D:\models\beam"
dir "D:\models\beam.frd" > "C:\TOLVATEMP\ktdir.out"
del "D:\models\beam.dat"
del "D:\models\beam.cvg"
del "D:\models\beam.sta"
