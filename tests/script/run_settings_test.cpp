// The run-setting commands: version and stop number, rapid mode, tolerance and scale, the draw
// command's view settings and picture files, the string check.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "platform/files.h"
#include "platform/jpeg_file.h"
#include "script/run_settings.h"
#include "view/picture_state.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm2.h"
#include "forms/TForm4.h"
#include "forms/TForm7.h"
#include "forms/TForm8.h"
#include "forms/TForm1_status.h"
#include "forms/TForm13.h"

namespace {

// Runs the lines as a script that ends properly.
// A state as after the start: the priority-script panel hidden.
std::unique_ptr<State> make_state(bool english) {
  auto st = make_test_state(2000, english);
  st->forms.form1_toprow.yusen_panel.visible = false;
  return st;
}

void run(State& st, const std::string& lines) { run_script_raw(st, lines + "end\n \n"); }

struct Captions {
  std::string front, back, left, right, top, bottom;
};

Captions view_captions(const State& st) {
  const auto& f7 = st.forms.form7;
  return {f7.Panel13.caption, f7.Panel14.caption, f7.Panel11.caption,
          f7.Panel12.caption, f7.Panel09.caption, f7.Panel10.caption};
}

TEST(RunSettings, VersionReadsZUpMarksAndRefusesWhatIsNoNumber) {
  struct Case {
    const char* line;
    double version;  // 0: unchanged after the run reset
    bool z_up;
    bool error;
  };
  const Case cases[] = {
      {"sversion,1.5-z", 1.5, true, false},   {"sversion,z-1.5", 1.5, true, false},
      {"sversion,1.5-Z", 1.5, true, false},   {"sversion,1.5-y", 1.5, false, false},
      {"sversion,2,z", 2, true, false},       {"sversion,abc", 0, false, true},
      {"sversion,1+1", 0, false, true},       {"sversion,z-abc", 0, true, true},
  };
  for (const Case& c : cases) {
    for (bool english : {true, false}) {
      auto st = make_state(english);
      run(*st, std::string(c.line) + "\n");
      EXPECT_EQ(st->script.dispatch.script_version, c.version) << c.line << ::testing::PrintToString(messages(*st));
      EXPECT_EQ(st->script_error, c.error) << c.line << ::testing::PrintToString(messages(*st));
      const auto& f7 = st->forms.form7;
      // The run reset names the buttons in the interface's language; Z-up names them in Japanese.
      EXPECT_EQ(f7.Panel09.caption, c.z_up ? "正面" : english ? "Top" : "上面") << c.line;
      EXPECT_EQ(f7.Panel13.caption, c.z_up ? "上面" : english ? "Front" : "正面") << c.line;
      EXPECT_EQ(f7.Edit5.font.color, c.z_up ? gui::clBlue : gui::clBlack) << c.line;
      if (c.z_up) {
        EXPECT_EQ(f7.Label3.caption, english ? "XRot  ZRot  YRot" : "Ｘ軸  Ｚ軸  Ｙ軸") << c.line;
      }
      if (!c.error) {
        EXPECT_EQ(st->forms.form13.edit_ver.text(), c.version == 1.5 ? "1.5000" : "2.0000") << c.line;
      }
      if (c.error) {
        EXPECT_TRUE(has_message(*st, english ? "ERROR ERROR.   Verion Number is not proper."
                                             : "エラー　バージョン数値の指定が誤りです"))
            << c.line;
      }
    }
  }
}

TEST(RunSettings, VersionSetsCustomViewCaptionsAndSwapsButtonPlaces) {
  const std::string line = "sversion,1.45,,z,\"上面\",\"下面\",\"左面\",\"右面\",\"正面\",\"背面\",13\n";
  for (bool english : {true, false}) {
    auto st = make_state(english);
    auto& f7 = st->forms.form7;
    f7.Panel15.left = 100;
    f7.Panel09.width = 30;
    f7.Panel13.left = 10;
    f7.Panel14.left = 20;
    f7.Panel11.left = 30;
    f7.Panel12.left = 40;
    f7.Panel09.left = 50;
    f7.Panel10.left = 60;
    run(*st, line);
    const Captions c = view_captions(*st);
    EXPECT_EQ(c.front, "上面");
    EXPECT_EQ(c.back, "下面");
    EXPECT_EQ(c.left, "左面");
    EXPECT_EQ(c.right, "右面");
    EXPECT_EQ(c.top, "正面");
    EXPECT_EQ(c.bottom, "背面");
    EXPECT_EQ(f7.font.color, gui::clBlue);
    EXPECT_EQ(st->script.settings.view_swap_code, 13);
    // The run reset puts the pairs back in their places (first of a pair at the left of
    // Panel15, second one button right of it); "1" then puts back at the left of Panel15 and
    // front one button right of it, "3" bottom and top there too; "2" (absent) leaves left and
    // right. A second run keeps the places.
    for (int run_count = 1; run_count <= 2; ++run_count) {
      EXPECT_EQ(f7.Panel14.left, 100) << run_count;
      EXPECT_EQ(f7.Panel13.left, 130) << run_count;
      EXPECT_EQ(f7.Panel10.left, 100) << run_count;
      EXPECT_EQ(f7.Panel09.left, 130) << run_count;
      EXPECT_EQ(f7.Panel11.left, 100) << run_count;
      EXPECT_EQ(f7.Panel12.left, 130) << run_count;
      if (run_count == 1) run(*st, line);
    }
    EXPECT_FALSE(st->script_error);
    EXPECT_TRUE(has_message(*st, english ? "Script Version  1.4500 Setting of Form Button has finished"
                                         : " ボタン設定を完了しました"));
  }
  // A wrong version with captions still stops the run, in Japanese too.
  for (bool english : {true, false}) {
    auto st = make_state(english);
    run(*st, "sversion,abc,,\"A\"\ntemp,a,1\n");
    EXPECT_TRUE(st->script_error);
    EXPECT_EQ(st->forms.form7.Panel13.caption, "A");
    EXPECT_TRUE(has_message(*st, english ? "ERROR ERROR.   Verion Number is not proper. Setting of Form Button has finished"
                                         : "エラー　バージョン数値の指定が誤りです ボタン設定を完了しました"));
  }
}

TEST(RunSettings, StopNumberOnlyWhenTheScriptWindowIsNotWatched) {
  struct Case {
    const char* mark;
    bool watched;
    bool set;
  };
  const Case cases[] = {{"*", true, true}, {"_", false, true}, {"_", true, false}, {"", false, true}};
  for (const Case& c : cases) {
    auto st2 = make_state(true);
    st2->forms.form1_para.macro_h.checked = c.watched;
    st2->forms.form2.Sakusei_Start.caption = c.mark;
    st2->script.script_items = {};
    st2->script.script_items[0] = "sversion";
    st2->script.script_items[1] = "1.30";
    st2->script.script_items[2] = "quit-13";
    st2->forms.form2.quit_1kt.set_text("9");
    st2->forms.form2.quit_2kt.set_text("9");
    script::Set_version(*st2, 1);
    EXPECT_EQ(st2->forms.form2.quit_1kt.text(), c.set ? "1" : "9") << c.mark << c.watched;
    EXPECT_EQ(st2->forms.form2.quit_2kt.text(), c.set ? "3" : "9") << c.mark << c.watched;
    if (c.set) {
      EXPECT_EQ(st2->script.run.quit_count[1], 13);
    }
  }
}

TEST(RunSettings, RapidModeListsItsEndButNotItsStart) {
  auto st = make_state(true);
  run(*st, "rapid,1\ntemp,a,1\nrapid,0\n");
  EXPECT_FALSE(has_message(*st, "Rapid mode has started."));
  EXPECT_FALSE(has_message(*st, "temp"));
  EXPECT_TRUE(has_message(*st, "Raipid mode was finished. "));
  EXPECT_FALSE(st->script.messages.rapid_mode);
}

TEST(RunSettings, ToleranceOncePerRunUnlessRepeated) {
  struct Case {
    const char* script;
    double tolerance;
    double scale;
    bool error;
    const char* message;
  };
  const Case cases[] = {
      {"tole,0.05\ntole,0.06\n", 0.05, 1, true,
       "Error  error. duplication of setting tolerance is not permitted. if do. please set 2 at second Input "},
      {"tole,0.05\ntole,0.06,2\n", 0.06, 1, false, "Tolerance has set to 0.06 ."},
      {"tole,0.05\ntole,0.06,1+2\n", 0.06, 1, false, "Tolerance has set to 0.06 ."},
      {"tole,0.1,,1000\n", 0.1, 1000, false, "Tolerance has set to 0.1 .   Scale has set to 1000 ."},
      {"tole,0.1,,,1\n", 0.1, 1, false, "Tolerance has set to 0.1 .    Compatibility set to 1"},
      {"tole,0.1,,,7\n", 0.01, 1, true, "ERROR Compatibility level 7 is not in the list."},
      {"tole,0.1,,,-1\n", 0.01, 1, true, "ERROR Compatibility level -1 is not in the list."},
      {"tole,0.1,,nosuch\n", 0.01, 1, true, "nosuch"},
  };
  for (const Case& c : cases) {
    auto st = make_state(true);
    run(*st, c.script);
    EXPECT_DOUBLE_EQ(st->mesh.sel.sel_tolerance, c.tolerance) << c.script;
    EXPECT_DOUBLE_EQ(st->script.settings.dim_scale, c.scale) << c.script;
    EXPECT_EQ(st->script_error, c.error) << c.script;
    EXPECT_TRUE(has_message(*st, c.message)) << c.script;
  }
  auto st = make_state(true);
  run(*st, "tole,0.1,,1000,1\n");
  EXPECT_EQ(st->forms.form4.Edit2.text(), "1000.00");
  EXPECT_EQ(st->forms.form4.Edit1.text(), "0.1");
  EXPECT_EQ(st->forms.form1_toprow.gokan_c.item_index, 1);
  EXPECT_TRUE(script::tolerance_given(*st));
  EXPECT_FALSE(script::temp_mode(*st));
  // The next run starts with the defaults and may set the tolerance again.
  run(*st, "tole,0.2,,,temp\n");
  EXPECT_DOUBLE_EQ(st->mesh.sel.sel_tolerance, 0.2);
  EXPECT_DOUBLE_EQ(st->script.settings.dim_scale, 1.0);
  EXPECT_TRUE(script::temp_mode(*st));
  EXPECT_FALSE(st->script_error);
  // Japanese texts.
  auto ja = make_state(false);
  run(*ja, "許容値,0.1,,1000\n");
  EXPECT_TRUE(has_message(*ja, "座標による選択時の許容値(トレランス)設定を、0.1　と設定しました。　寸法倍率を1000　と設定しました"));
}

TEST(RunSettings, DrawSetsViewStateAndRefusesUnknownDisplays) {
  struct Case {
    const char* line;
    const char* message;
    bool error;
  };
  const Case cases[] = {
      {"draw,scale,2.5", "Scale has set to 2.5", false},
      {"draw,angle,10,20,30", "Angle has set to  (rotx,roty,rotz)=(10,20,30)", false},
      {"draw,7", "ERROR Please set from 1 to 4", true},
      {"draw,1", "画像を表示", false},
      {"draw,3,mat", "画像を表示", false},
  };
  for (const Case& c : cases) {
    auto st = make_state(true);
    run(*st, std::string(c.line) + "\n");
    EXPECT_TRUE(has_message(*st, c.message)) << c.line << ::testing::PrintToString(messages(*st));
    EXPECT_EQ(st->script_error, c.error) << c.line;
  }
  auto st = make_state(true);
  run(*st, "draw,scale,2.5\ndraw,angle,10,20,30\ndraw,3,mat\n");
  EXPECT_DOUBLE_EQ(st->script.settings.kakudai_scale, 2.5);
  EXPECT_DOUBLE_EQ(st->script.settings.kaiten_z, 30);
  // Coloured by material: the attribute colouring gives the element display its negative code.
  EXPECT_EQ(st->mesh.sel.disp_mode, -11);
  EXPECT_EQ(st->forms.form1_choices.e_zokusei_mat.item_index, 1);
  // A display number outside 1..4 keeps the current mode; the attribute display is none of the
  // element displays the command draws again, so it is refused.
  run(*st, "draw,7\n");
  EXPECT_EQ(st->mesh.sel.disp_mode, -11);
  EXPECT_TRUE(has_message(*st, "ERROR Please set from 1 to 4"));
}

TEST(RunSettings, NodeDisplaysShowTheNodesTheScriptSelected) {
  // Nodes 2 and 3 selected by the script; the display selection of every node starts set.
  const std::string model = "node,1,0,0,0\nnode,2,1,0,0\nnode,3,2,0,0\nnode,4,3,0,0\nnodesel,n,n,2,3\n";
  for (const char* draw : {"draw,1\n", "draw,2\n"}) {
    auto st = make_state(true);
    run(*st, model + draw);
    ASSERT_FALSE(st->script_error) << draw << ::testing::PrintToString(messages(*st));
    ASSERT_EQ(st->model.node_count, 4);
    for (std::size_t n = 1; n <= 4; ++n) {
      const bool chosen = n == 2 || n == 3;
      EXPECT_EQ(st->model.node_flag[n][2], chosen ? 1 : 0) << draw << n;
      EXPECT_EQ(st->model.node_flag[n][1], chosen ? 1 : 0) << draw << "node " << n << " shown as selected";
    }
  }
  // Without a node display the display selection stays as the filter bar left it.
  auto st = make_state(true);
  run(*st, model + "draw,scale,2\n");
  EXPECT_EQ(st->model.node_flag[1][1], 1);
}

TEST(RunSettings, DrawWritesTheViewAsAJpegPicture) {
  for (bool english : {true, false}) {
    auto st = make_work_folder_state(english ? "draw_jpeg_en" : "draw_jpeg_ja", english);
    st->forms.form1_toprow.yusen_panel.visible = false;
    run(*st, "draw,1,,\"pic.jpg\"\n");
    EXPECT_FALSE(st->script_error) << ::testing::PrintToString(messages(*st));
    EXPECT_TRUE(has_message(*st, "画像を表示   C:\\TOLVATEMP\\pic.jpg　にて画像保存しました"));
    const auto bytes = platform::read_file(st->plat, "C:\\TOLVATEMP\\pic.jpg");
    ASSERT_TRUE(bytes.has_value());
    const auto picture = platform::decode_jpeg(*bytes);
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width, 800);
    ASSERT_EQ(picture->height, 600);
    auto at = [&](int x, int y) { return int(picture->pixels[(std::size_t(y) * 800 + std::size_t(x)) * 3]); };
    // The painted view: a model without nodes leaves the back buffer white.
    EXPECT_GT(at(0, 300), 200);
    EXPECT_GT(at(400, 599), 200);
    EXPECT_GT(at(400, 300), 200);
  }
  // The priority-script panel keeps numbered copies in its folder's Gazou folder.
  {
    auto st = make_work_folder_state("draw_jpeg_priority", true);
    st->forms.form1_toprow.yusen_panel.visible = true;
    st->forms.form1_toprow.Edit34.set_text("C:\\TOLVATEMP\\");
    run(*st, "draw,1\ndraw,2\n");
    EXPECT_FALSE(st->script_error);
    EXPECT_TRUE(has_message(*st, "画像を表示   C:\\TOLVATEMP\\Gazou\\gazou_2.jpeg　にて画像保存しました"));
    for (const char* name : {"C:\\TOLVATEMP\\Gazou\\gazou_1.jpeg", "C:\\TOLVATEMP\\Gazou\\gazou_2.jpeg"}) {
      const auto bytes = platform::read_file(st->plat, name);
      ASSERT_TRUE(bytes.has_value()) << name;
      EXPECT_TRUE(platform::decode_jpeg(*bytes).has_value()) << name;
    }
  }
  // A name without a picture extension writes nothing; a missing folder is refused.
  auto st = make_work_folder_state("draw_jpeg_refused", true);
  st->forms.form1_toprow.yusen_panel.visible = false;
  run(*st, "draw,1,,pic.txt\n");
  EXPECT_FALSE(st->script_error);
  EXPECT_FALSE(platform::file_exists(st->plat, "C:\\TOLVATEMP\\pic.txt"));
  run(*st, "temp,a,1\ndraw,1,,nosuch\\pic.jpg\n");
  EXPECT_TRUE(st->script_error);
  EXPECT_TRUE(has_message(*st, "ERROR illegar name"));
}

TEST(RunSettings, DrawPictureSaveSaysSoOnTheStatusBarAndShowsTheCopyRectangle) {
  // Called as a line of a running script: the run's end would write its own status text.
  for (bool copy_window : {false, true}) {
    auto st = make_work_folder_state(copy_window ? "draw_status_copy" : "draw_status", true);
    st->forms.form1_toprow.yusen_panel.visible = false;
    auto& f8 = st->forms.form8;
    f8.visible = copy_window;
    f8.Edit1.set_text("");
    st->picture.clip_rect = {30, 40, 10, 20, 0, 0};
    st->forms.form1_status.StatusBar1.panels[0].text = "";
    st->script.script_items = {};
    st->script.script_items[0] = "draw";
    st->script.script_items[1] = "1";
    st->script.script_items[3] = "\"pic.jpg\"";
    script::Set_Byouga(*st, 1);
    ASSERT_FALSE(st->script_error) << ::testing::PrintToString(messages(*st));
    EXPECT_EQ(st->forms.form1_status.StatusBar1.panels[0].text, "　画像を　C:\\TOLVATEMP\\pic.jpg　として保存しました。");
    // The rectangle, first corner upper left, in the copy window's boxes only while it is shown.
    EXPECT_EQ(f8.Edit1.text(), copy_window ? "10" : "");
  }
}

TEST(RunSettings, JpegDecoderRefusesWhatIsNoJpeg) {
  EXPECT_FALSE(platform::decode_jpeg("").has_value());
  EXPECT_FALSE(platform::decode_jpeg("not a picture at all").has_value());
  platform::RgbPicture p;
  p.width = 4;
  p.height = 2;
  p.pixels.assign(24, 0x80);
  const std::string bytes = platform::encode_jpeg(p, 90);
  ASSERT_TRUE(platform::decode_jpeg(bytes).has_value());
  EXPECT_FALSE(platform::decode_jpeg(bytes.substr(0, 10)).has_value());
}

TEST(RunSettings, StringCommandWantsAString) {
  struct Case {
    const char* line;
    bool error;
  };
  const Case cases[] = {{"文字列,abc", false}, {"文字列,12", true}, {"文字列", true}, {"文字列,1e3", true}};
  for (const Case& c : cases) {
    for (bool english : {true, false}) {
      auto st = make_state(english);
      run(*st, std::string(c.line) + "\n");
      EXPECT_EQ(st->script_error, c.error) << c.line;
      EXPECT_EQ(has_message(*st, "エラー、文字列を設定してください。"), c.error) << c.line;
    }
  }
}

}  // namespace
