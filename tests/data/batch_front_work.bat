cd C:\TOLVATEMP\
if exist "C:\TOLVATEMP\ktemp.vis_psf.0001.inp" del "C:\TOLVATEMP\ktemp.vis_psf.0001.inp"
copy "D:\fem\plate.msh" C:\TOLVATEMP\ktemp.msh
copy "D:\fem\plate.cnt" C:\TOLVATEMP\ktemp.cnt
timeout 2
"C:\FrontISTR\fistr1.exe" hecmw_ctrl.dat
if exist "C:\TOLVATEMP\ktemp.vis_psf.0001.inp" dir "C:\TOLVATEMP\ktemp.vis_psf.0001.inp" > "C:\TOLVATEMP\ktdir.out"
if exist "C:\TOLVATEMP\ktemp.vis_psf.0000.inp" copy "C:\TOLVATEMP\ktemp.vis_psf.0000.inp" "D:\fem\plate.vis_psf.0001.inp"
if exist "C:\TOLVATEMP\ktemp.vis_psf.0001.inp" copy "C:\TOLVATEMP\ktemp.vis_psf.0001.inp" "D:\fem\plate.vis_psf.0001.inp"
