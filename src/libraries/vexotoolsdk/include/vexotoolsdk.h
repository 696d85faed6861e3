// The tools' SDK: command-line tables with their help and error texts, and
// the per-user settings file helper.
#ifndef VEXOTOOLSDK_H
#define VEXOTOOLSDK_H

#include <vexotoolsdk/clipp_util.h>
#include <vexotoolsdk/command_line.h>
#include <vexotoolsdk/settingsfile_helper.h>

#endif // VEXOTOOLSDK_H
