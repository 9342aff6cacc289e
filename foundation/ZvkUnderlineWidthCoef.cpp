/*
 * Defines the shared underline coefficient, which starts out at 0.8.
 */
#include "foundation/ZvkUnderlineWidthCoef.h"

float GlobalUnderlineWidthCoef = 0.8f;
