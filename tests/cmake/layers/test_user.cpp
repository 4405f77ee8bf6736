// Read by the layer check only: a source that includes a header of the tests.
#include "tests/support/test_app.h"
