#include "foundation/TQXRange.h"

// All range operations are inline in the header.
