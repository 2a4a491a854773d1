// Every window of the program, created once in the order the program block creates them
// and alive until the program ends; they are only shown or hidden. The aggregate names the
// windows without their definitions: a file includes the header of each window it touches
// (forms/TForm1.h ...), so a change to one window rebuilds only the code that uses it.
#pragma once

#include <memory>

namespace gui {
class Application;
}

namespace ui {

struct TForm1;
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
