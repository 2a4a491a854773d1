// The windows themselves, in creation order (members are built in declaration order).
#include "forms/forms.h"

#include "forms/TForm1.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_modes.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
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
#include "forms/layout_tables.h"
#include "forms/TForm16.h"
#include "forms/TForm17.h"
#include "forms/TForm18.h"

namespace ui {

// Holds the window objects by value and hands them out through the references of Forms, so that
// users of forms.h need no window definitions. Construction runs in three steps: the windows in
// declaration order, then the part views that are given form1, then the layout calls in the
// constructor body. Forms owns the whole block through windows_, and its references stay valid
// exactly as long as that block lives.
struct Forms::Windows {
  explicit Windows(gui::Application& app)
      : form1(app), form2(app), form3(app), form4(app), form5(app), form6(app), form7(app),
        form8(app), form9(app), form10(app), form11(app), form13(app), form14(app), help(app),
        form16(app), form17(app), form18(app) {
    // By now every member below exists, the part views included, so a layout function can look up
    // any control of its window. form9 and form10 get no layout call.
    layout_TForm1(form1);
    layout_TForm2(form2);
    layout_TForm3(form3);
    layout_TForm4(form4);
    layout_TForm5(form5);
    layout_TForm6(form6);
    layout_TForm7(form7);
    layout_TForm8(form8);
    layout_TForm11(form11);
    layout_TForm13(form13);
    layout_TForm14(form14);
    layout_THELP(help);
    layout_TForm16(form16);
    layout_TForm17(form17);
    layout_TForm18(form18);
  }
  // The order of these members, not that of the initialiser list, decides the creation order;
  // moving a line changes it. Destruction runs in reverse, the views first and form1 last.
  TForm1 form1;
  TForm2 form2;
  TForm3 form3;
  TForm4 form4;
  TForm5 form5;
  TForm6 form6;
  TForm7 form7;
  TForm8 form8;
  TForm9 form9;
  TForm10 form10;
  TForm11 form11;
  TForm13 form13;
  TForm14 form14;
  THELP help;
  TForm16 form16;
  TForm17 form17;
  TForm18 form18;
  // Views of the main window's controls; they make none.
  TForm1_progress form1_progress{form1};
  // The views have to stay below form1, because their initialisers take it and it must already be
  // built.
  TForm1_status form1_status{form1};
  TForm1_busy form1_busy{form1};
  TForm1_solver form1_solver{form1};
  TForm1_params form1_params{form1};
  TForm1_para form1_para{form1};
  TForm1_menus form1_menus{form1};
  TForm1_read form1_read{form1};
  TForm1_toprow form1_toprow{form1};
  TForm1_modes form1_modes{form1};
  TForm1_view form1_view{form1};
  TForm1_filter form1_filter{form1};
  TForm1_sets form1_sets{form1};
  TForm1_build form1_build{form1};
  TForm1_coords form1_coords{form1};
  TForm1_panels form1_panels{form1};
  TForm1_choices form1_choices{form1};
};

// windows_ is declared before the references in Forms, so the block exists when they are bound to
// it. form1 and form1_window refer to the same object, the second as its gui::Form base, a
// conversion that needs the full definition of TForm1.
Forms::Forms(gui::Application& app)
    : windows_(std::make_unique<Windows>(app)),
      form1(windows_->form1),
      form1_window(windows_->form1),
      form1_progress(windows_->form1_progress),
      form1_status(windows_->form1_status),
      form1_busy(windows_->form1_busy),
      form1_solver(windows_->form1_solver),
      form1_params(windows_->form1_params),
      form1_para(windows_->form1_para),
      form1_menus(windows_->form1_menus),
      form1_read(windows_->form1_read),
      form1_toprow(windows_->form1_toprow),
      form1_modes(windows_->form1_modes),
      form1_view(windows_->form1_view),
      form1_filter(windows_->form1_filter),
      form1_sets(windows_->form1_sets),
      form1_build(windows_->form1_build),
      form1_coords(windows_->form1_coords),
      form1_panels(windows_->form1_panels),
      form1_choices(windows_->form1_choices),
      form2(windows_->form2),
      form3(windows_->form3),
      form4(windows_->form4),
      form5(windows_->form5),
      form6(windows_->form6),
      form7(windows_->form7),
      form8(windows_->form8),
      form9(windows_->form9),
      form10(windows_->form10),
      form11(windows_->form11),
      form13(windows_->form13),
      form14(windows_->form14),
      help(windows_->help),
      form16(windows_->form16),
      form17(windows_->form17),
      form18(windows_->form18) {}

// Defined here because unique_ptr can delete Windows only where that type is complete; in the
// header it is only declared.
Forms::~Forms() = default;

}  // namespace ui
