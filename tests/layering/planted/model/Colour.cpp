// Not a core source: Qt is allowed here.
#include <QColor>
