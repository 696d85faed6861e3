// The description converter of the plug-in description generator.
#ifndef VEXOPLUGINDESCRIPTION_H
#define VEXOPLUGINDESCRIPTION_H

#include <vexoplugindescription/plugin_description_converter.h>

#endif // VEXOPLUGINDESCRIPTION_H
