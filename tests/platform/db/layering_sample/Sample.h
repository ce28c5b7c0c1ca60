#pragma once
// The layering check's own sample: a header that includes Qt, which the check must refuse.
#include <string>
#include <QString>
