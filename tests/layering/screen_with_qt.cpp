// A screen's source that reaches for Qt. The screens are written against the forms interface
// alone, so this must not compile: the test "layers" builds it and expects Qt's header to be
// missing.
#include "screens/game.h"

#include <QWidget>
