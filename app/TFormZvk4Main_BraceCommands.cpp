// Brace steps and the keyboard length steps of line-like attachments on the highlight, each one
// undo step.

#include "app/TFormZvk4Main.h"

#include "model/TZvk4SimpleBuffer.h"
