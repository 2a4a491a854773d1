cd D:\fem
if exist "D:\fem\plate.res.0.1" del "D:\fem\plate.res.0.1"
if exist "D:\fem\plate.res.0.1" del "D:\fem\plate.res.0.1"
if exist "D:\fem\plate.vis_psf.0002.inp" del "D:\fem\plate.vis_psf.0002.inp"
C:\FrontISTR\fistr1.exe hecmw_ctrl.dat
if exist "D:\fem\plate.vis_psf.0002.inp" dir "D:\fem\plate.vis_psf.0002.inp" > "C:\TOLVATEMP\ktdir.out"
if exist "D:\fem\plate.res.0.1" dir "D:\fem\plate.res.0.1" > "C:\TOLVATEMP\ktdir.out"
if exist "D:\fem\plate.vis_psf.0002.inp" dir "D:\fem\plate.vis_psf.0002.inp" > "C:\TOLVATEMP\ktdir.out"
