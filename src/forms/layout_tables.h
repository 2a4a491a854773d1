// Each window's table of parents and design-time geometry (src/forms/<TFormN>_layout.cpp),
// applied when the windows are created, after the constructors set the captions.
#pragma once

namespace ui {

struct TForm1;
struct TForm2;
struct TForm3;
struct TForm4;
struct TForm5;
struct TForm6;
struct TForm7;
struct TForm8;
struct TForm11;
struct TForm13;
struct TForm14;
struct THELP;
struct TForm16;
struct TForm17;
struct TForm18;

void layout_TForm1(TForm1& f);
// The tool windows and dialogs (the two empty forms have no controls to declare).
void layout_TForm2(TForm2& f);
void layout_TForm3(TForm3& f);
void layout_TForm4(TForm4& f);
void layout_TForm5(TForm5& f);
void layout_TForm6(TForm6& f);
void layout_TForm7(TForm7& f);
void layout_TForm8(TForm8& f);
void layout_TForm11(TForm11& f);
void layout_TForm13(TForm13& f);
void layout_TForm14(TForm14& f);
void layout_THELP(THELP& f);
void layout_TForm16(TForm16& f);
void layout_TForm17(TForm17& f);
void layout_TForm18(TForm18& f);

}  // namespace ui
