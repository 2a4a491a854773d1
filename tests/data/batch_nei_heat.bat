CD C:\TOLVATEMP\

del "C:\TOLVATEMP\ktemp.nas"
del "C:\TOLVATEMP\ktemp.out"
del "C:\TOLVATEMP\ktdir.out"
copy "D:\models\hx_ih.nas" "C:\TOLVATEMP\ktemp.nas"
"C:\NEI_V100\nastran" "C:\TOLVATEMP\tolvanrix\nastran_vss_v100.ini" "C:\TOLVATEMP\ktemp.nas"
del "D:\models\hx_ih_NEiH.out"
copy "C:\TOLVATEMP\ktemp.out" "D:\models\hx_ih_NEiH.out"
dir "D:\models\hx_ih_NEiH.out"> "C:\TOLVATEMP\ktdir.out"
del *.tmp"
