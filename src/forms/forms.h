// Every window of the program, created once in the order the program block creates them
// and alive until the program ends; they are only shown or hidden. The aggregate names the
// windows without their definitions: a file includes the header of each window it touches
// (forms/TForm1.h ...), so a change to one window rebuilds only the code that uses it. The main
// window, with the most controls and users, is also given in parts (forms/TForm1_<part>.h), so
// that code using a few of its controls includes only the parts that hold them, and code using
// only the window's own properties needs no form header.
#pragma once

#include <memory>

namespace gui {
class Application;
class Form;
}

namespace ui {

struct TForm1;
struct TForm1_progress;
struct TForm1_status;
struct TForm1_busy;
struct TForm1_solver;
struct TForm1_params;
struct TForm1_para;
struct TForm1_menus;
struct TForm1_read;
struct TForm1_toprow;
struct TForm1_modes;
struct TForm1_view;
struct TForm1_filter;
struct TForm1_sets;
struct TForm1_build;
struct TForm1_coords;
struct TForm1_panels;
struct TForm1_choices;
struct TForm2;
struct TForm3;
struct TForm4;
struct TForm5;
struct TForm6;
struct TForm7;
struct TForm8;
struct TForm9;
struct TForm10;
struct TForm11;
struct TForm13;
struct TForm14;
struct THELP;
struct TForm16;
struct TForm17;
struct TForm18;

struct Forms {
  explicit Forms(gui::Application& app);
  ~Forms();
  Forms(const Forms&) = delete;
  Forms& operator=(const Forms&) = delete;

 private:
  struct Windows;
  std::unique_ptr<Windows> windows_;

 public:
  TForm1& form1;  // main window
  gui::Form& form1_window;  // the main window's own properties (caption, size, show, ...)
  TForm1_progress& form1_progress;
  TForm1_status& form1_status;
  TForm1_busy& form1_busy;
  TForm1_solver& form1_solver;
  TForm1_params& form1_params;
  TForm1_para& form1_para;
  TForm1_menus& form1_menus;
  TForm1_read& form1_read;
  TForm1_toprow& form1_toprow;
  TForm1_modes& form1_modes;
  TForm1_view& form1_view;
  TForm1_filter& form1_filter;
  TForm1_sets& form1_sets;
  TForm1_build& form1_build;
  TForm1_coords& form1_coords;
  TForm1_panels& form1_panels;
  TForm1_choices& form1_choices;
  TForm2& form2;  // script window
  TForm3& form3;  // colour dialog
  TForm4& form4;  // selection filter bar
  TForm5& form5;  // axis-mark dialog
  TForm6& form6;  // entity list window
  TForm7& form7;  // view control window
  TForm8& form8;  // image copy window
  TForm9& form9;  // empty form
  TForm10& form10;  // empty form
  TForm11& form11;  // post-processing panel
  TForm13& form13;  // information window
  TForm14& form14;  // parameter picture window
  THELP& help;  // help window
  TForm16& form16;  // priority-script monitor
  TForm17& form17;  // parameter window
  TForm18& form18;  // PrePost panel
};

}  // namespace ui
