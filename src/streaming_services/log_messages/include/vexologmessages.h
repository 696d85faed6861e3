// Umbrella header of the log message source.
#ifndef VEXOLOGMESSAGES_H
#define VEXOLOGMESSAGES_H

#include <vexologmessages/log_messages_plugin.h>
#include <vexologmessages/log_source.h>

#endif // VEXOLOGMESSAGES_H
