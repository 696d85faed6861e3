// Umbrella header of the base library.
#ifndef VEXOBASE_H
#define VEXOBASE_H

#include <vexodava3.h>
#include <vexobase/property_intf.h>

#endif // VEXOBASE_H
