// Whether the environment names a display for a window, as the window program asks
// before it lets the toolkit try one.
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "platform/display.h"

namespace {

// Runs the display check under six environments, each a pair of values for DISPLAY and
// WAYLAND_DISPLAY, and compares its answer with the expected one. Scoped guards set or unset both
// variables before the question is asked and restore them when the test body ends. The expected
// answer is true where neither variable holds text: an empty value counts the same as an unset
// one.
struct DisplayCase {
    const char* name;
    const char* display;  // nullptr: unset
    const char* wayland;
    bool none;
};

void PrintTo(const DisplayCase& c, std::ostream* os)
{
    *os << c.name;
}

// Sets a variable for one test and puts back what was there.
class Variable {
public:
    Variable(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before the change, since setenv or unsetenv may invalidate the
        // pointer getenv returned. An empty optional means the variable was unset, which the
        // destructor must tell from set but empty.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Variable()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

class Display : public testing::TestWithParam<DisplayCase> {};

TEST_P(Display, IsNamedByDisplayOrWayland)
{
    const Variable display("DISPLAY", GetParam().display);
    const Variable wayland("WAYLAND_DISPLAY", GetParam().wayland);
    EXPECT_EQ(strivola::platform::NoDisplayInEnvironment(), GetParam().none);
}

INSTANTIATE_TEST_SUITE_P(Environments, Display,
                         testing::Values(DisplayCase{"Neither", nullptr, nullptr, true},
                                         DisplayCase{"BothEmpty", "", "", true},
                                         DisplayCase{"X11", ":0", nullptr, false},
                                         DisplayCase{"Wayland", nullptr, "wayland-0", false},
                                         DisplayCase{"EmptyX11AndWayland", "", "wayland-0", false},
                                         DisplayCase{"Both", ":1", "wayland-1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
