// Umbrella header of the component model.
#ifndef VEXODAVA3_H
#define VEXODAVA3_H

#include <vexo_util.h>

#endif // VEXODAVA3_H
