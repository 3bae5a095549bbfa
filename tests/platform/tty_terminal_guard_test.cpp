// The terminal guard's side of a read that sleeps until a key comes: a signal
// must end that wait even when it comes just before the read starts.
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include "platform/frontend/tty/tty_terminal_guard.h"

namespace platform {
namespace {

class GuardWakeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        termios mode;
        ASSERT_EQ(tcgetattr(slave, &mode), 0);
        cfmakeraw(&mode);
        // As the program reads: the first byte is waited for, with no timer.
        mode.c_cc[VMIN] = 1;
        mode.c_cc[VTIME] = 0;
        ASSERT_EQ(tcsetattr(slave, TCSANOW, &mode), 0);
        GuardInstallHandlers();
        GuardSetReadingMode(slave, mode);
    }
    void TearDown() override {
        GuardEndReadWatch();
        GuardTakeResize();
        GuardSetReadingMode(-1, termios{});
        close(master);
        close(slave);
    }
    int ReadingMin() const {
        termios mode;
        return tcgetattr(slave, &mode) == 0 ? mode.c_cc[VMIN] : -1;
    }

    int master = -1, slave = -1;
};

TEST_F(GuardWakeTest, ASignalJustBeforeTheReadMakesItReturnAtOnce) {
    GuardWatchRead();
    raise(SIGWINCH);  // after the program looked for signals, before its read
    // Were the terminal still waiting for a byte, the read below would never return.
    ASSERT_EQ(ReadingMin(), 0);
    char byte;
    EXPECT_EQ(read(slave, &byte, 1), 0);
    EXPECT_TRUE(GuardReadWoken());
    GuardEndReadWatch();
    // Reads wait again, and a later read that returns nothing is the end of the input.
    EXPECT_EQ(ReadingMin(), 1);
    EXPECT_FALSE(GuardReadWoken());
    EXPECT_TRUE(GuardTakeResize());
}

TEST_F(GuardWakeTest, InputThatCameIsStillReadAfterTheSwitch) {
    ASSERT_EQ(write(master, "x", 1), 1);
    GuardWatchRead();
    raise(SIGWINCH);
    char byte = 0;
    EXPECT_EQ(read(slave, &byte, 1), 1);
    EXPECT_EQ(byte, 'x');
    EXPECT_TRUE(GuardReadWoken());
}

TEST_F(GuardWakeTest, SignalsWithNoReadWatchedLeaveTheModeAlone) {
    raise(SIGWINCH);
    EXPECT_EQ(ReadingMin(), 1);
    EXPECT_FALSE(GuardReadWoken());
    GuardWatchRead();
    EXPECT_FALSE(GuardReadWoken());
    GuardEndReadWatch();
    EXPECT_EQ(ReadingMin(), 1);
}

}  // namespace
}  // namespace platform
