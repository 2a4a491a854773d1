// Every window of the program, created once in the order the program block creates them
// and alive until the program ends; they are only shown or hidden.
#pragma once

#include "forms/TForm1.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm5.h"
#include "forms/TForm6.h"
#include "forms/TForm7.h"
#include "forms/TForm8.h"
#include "forms/TForm9.h"
#include "forms/TForm10.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/TForm14.h"
#include "forms/THELP.h"
#include "forms/TForm16.h"
#include "forms/TForm17.h"
#include "forms/TForm18.h"

namespace ui {

struct Forms {
  explicit Forms(gui::Application& app)
      : form1(app), form2(app), form3(app), form4(app), form5(app), form6(app), form7(app), form8(app), form9(app), form10(app), form11(app), form13(app), form14(app), help(app), form16(app), form17(app), form18(app) {}
  TForm1 form1;  // main window
  TForm2 form2;  // script window
  TForm3 form3;  // colour dialog
  TForm4 form4;  // selection filter bar
  TForm5 form5;  // axis-mark dialog
  TForm6 form6;  // entity list window
  TForm7 form7;  // view control window
  TForm8 form8;  // image copy window
  TForm9 form9;  // empty form
  TForm10 form10;  // empty form
  TForm11 form11;  // post-processing panel
  TForm13 form13;  // information window
  TForm14 form14;  // parameter picture window
  THELP help;  // help window
  TForm16 form16;  // priority-script monitor
  TForm17 form17;  // parameter window
  TForm18 form18;  // PrePost panel
};

}  // namespace ui
