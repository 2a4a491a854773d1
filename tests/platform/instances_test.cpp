#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/instances.h"
#include "platform_fixture.h"

using platform_test::PlatformTest;

namespace {

// Another process of the same user, holding captions on command.
class OtherInstance {
 public:
  explicit OtherInstance(const platform::Environment& env) {
    int to_child[2];
    int from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // Only our own pipe ends stay open: a copy of another helper's pipe would keep that
      // helper from seeing its end.
      for (int fd = 3; fd < 1024; ++fd) {
        if (fd != to_child[0] && fd != from_child[1]) close(fd);
      }
      platform::Platform own;
      own.env = env;
      // Each command is a caption to hold, ended by a newline; "\n" alone gives it up; a
      // caption after '?' is looked up instead.
      std::string caption;
      char c;
      while (read(to_child[0], &c, 1) == 1) {
        if (c != '\n') {
          caption += c;
          continue;
        }
        bool ask = !caption.empty() && caption[0] == '?';
        char ok = (ask ? platform::instance_exists(own, caption.substr(1))
                       : platform::register_instance_caption(own, caption))
                      ? 'y'
                      : 'n';
        if (write(from_child[1], &ok, 1) != 1) break;
        caption.clear();
      }
      _exit(0);
    }
    close(to_child[0]);
    close(from_child[1]);
    to_child_ = to_child[1];
    from_child_ = from_child[0];
  }
  ~OtherInstance() { end(); }

  // Makes the other process hold caption; true when it could.
  bool hold(const std::string& caption) {
    std::string line = caption + "\n";
    char ok = 'n';
    return write(to_child_, line.data(), line.size()) == ssize_t(line.size()) &&
           read(from_child_, &ok, 1) == 1 && ok == 'y';
  }
  // Whether the other process sees a third one (or us) holding caption.
  bool sees(const std::string& caption) { return hold("?" + caption); }
  void end() {
    if (pid_ <= 0) return;
    close(to_child_);
    close(from_child_);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  void kill_hard() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    end();
  }

 private:
  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
};

const std::string kView = "表示関連";
const std::string kViewTask2 = "表示関連   Task-2";
const std::string kSetView = "Set View";

TEST_F(PlatformTest, AnotherProcessHoldingTheCaptionIsFound) {
  OtherInstance other(plat.env);
  EXPECT_FALSE(platform::instance_exists(plat, kView));
  ASSERT_TRUE(other.hold(kView));
  EXPECT_TRUE(platform::instance_exists(plat, kView));
  EXPECT_FALSE(platform::instance_exists(plat, kViewTask2));
  EXPECT_FALSE(platform::instance_exists(plat, kSetView));
  EXPECT_FALSE(platform::instance_exists(plat, ""));
  other.end();
  EXPECT_FALSE(platform::instance_exists(plat, kView));  // the file stays, the hold does not
}

TEST_F(PlatformTest, OwnCaptionDoesNotCountButAnotherHolderDoes) {
  ASSERT_TRUE(platform::register_instance_caption(plat, kView));
  EXPECT_EQ(plat.instances.caption(), kView);
  EXPECT_FALSE(platform::instance_exists(plat, kView));
  OtherInstance other(plat.env);
  EXPECT_TRUE(other.sees(kView));  // asking did not end our hold
  EXPECT_FALSE(other.sees(kSetView));
  ASSERT_TRUE(other.hold(kView));  // two processes may show one caption
  EXPECT_TRUE(platform::instance_exists(plat, kView));
  // Asking about other captions does not end our own hold.
  EXPECT_FALSE(platform::instance_exists(plat, kSetView));
  EXPECT_TRUE(platform::instance_exists(plat, kView));
  OtherInstance third(plat.env);
  EXPECT_TRUE(third.hold(kSetView));
  EXPECT_TRUE(platform::instance_exists(plat, kSetView));
  other.end();
  third.end();
  EXPECT_FALSE(platform::instance_exists(plat, kView));
}

TEST_F(PlatformTest, ChangingOrClearingTheCaptionReleasesTheOldOne) {
  OtherInstance other(plat.env);
  ASSERT_TRUE(other.hold(kView));
  ASSERT_TRUE(other.hold(kViewTask2));
  EXPECT_FALSE(platform::instance_exists(plat, kView));
  EXPECT_TRUE(platform::instance_exists(plat, kViewTask2));
  ASSERT_TRUE(other.hold(""));
  EXPECT_FALSE(platform::instance_exists(plat, kViewTask2));
  // Our own hold is given up the same way and leaves the others' alone.
  ASSERT_TRUE(other.hold(kSetView));
  ASSERT_TRUE(platform::register_instance_caption(plat, kSetView));
  ASSERT_TRUE(platform::register_instance_caption(plat, ""));
  EXPECT_EQ(plat.instances.caption(), "");
  EXPECT_TRUE(platform::instance_exists(plat, kSetView));
}

TEST_F(PlatformTest, AKilledProcessHoldsNothing) {
  OtherInstance other(plat.env);
  ASSERT_TRUE(other.hold(kSetView));
  other.kill_hard();
  EXPECT_FALSE(platform::instance_exists(plat, kSetView));
}

TEST_F(PlatformTest, AnyCaptionMakesAUsableLockName) {
  OtherInstance other(plat.env);
  const std::string captions[] = {"a/b\\..\\c", std::string(300, 'x'), std::string(300, 'x') + "y",
                                  std::string("nul\0byte", 8)};
  for (const std::string& c : captions) {
    ASSERT_TRUE(other.hold(c)) << c.size();
    EXPECT_TRUE(platform::instance_exists(plat, c)) << c.size();
  }
  // Long captions that share their beginning are still told apart.
  ASSERT_TRUE(other.hold(captions[1]));
  EXPECT_FALSE(platform::instance_exists(plat, captions[2]));
}

TEST_F(PlatformTest, LockFolderOthersCanWriteIsNotTrusted) {
  std::string folder = platform::instance_lock_folder(plat.env);
  std::filesystem::create_directories(folder);
  chmod(folder.c_str(), 0777);
  EXPECT_FALSE(platform::register_instance_caption(plat, kView));
  OtherInstance other(plat.env);
  EXPECT_FALSE(other.hold(kView));
  EXPECT_FALSE(platform::instance_exists(plat, kView));
  chmod(folder.c_str(), 0700);
  EXPECT_TRUE(platform::register_instance_caption(plat, kView));
}

TEST(InstanceLockFolder, RuntimeFolderOrPrivateTmpFolder) {
  platform::Environment env;
  env.runtime_dir = "/run/user/1000";
  EXPECT_EQ(platform::instance_lock_folder(env), "/run/user/1000/tolvanrix");
  env.runtime_dir.clear();
  EXPECT_EQ(platform::instance_lock_folder(env), "/tmp/tolvanrix-" + std::to_string(getuid()));
}

}  // namespace
