// The behaviour suites' program: the toolkit's application first, as in the game, then doctest.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest.h>

#include "tests/driver.h"

namespace {
forms::Application* theApplication = nullptr;
}

forms::Application& driver::application() { return *theApplication; }

int main(int argc, char** argv)
{
    forms::Application application;
    theApplication = &application;
    doctest::Context context(argc, argv);
    return context.run();
}
