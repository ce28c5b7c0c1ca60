// The test process owns an offscreen Qt application, as the host does.
#include "QtTestApplication.h"

VORNU_QT_TEST_APPLICATION();
