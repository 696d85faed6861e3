// Umbrella header of the editing commands of the configuration model.
#ifndef VEXOMODELCOMMAND_H
#define VEXOMODELCOMMAND_H

#include <vexomodelcommand/add_command.h>
#include <vexomodelcommand/add_service_command.h>
#include <vexomodelcommand/autofill_plugins_command.h>
#include <vexomodelcommand/command_domain.h>
#include <vexomodelcommand/createconnection_command/auto_connection_command.h>
#include <vexomodelcommand/createconnection_command/auto_connection_scenario.h>
#include <vexomodelcommand/createconnection_command/auto_connection_scenarios.h>
#include <vexomodelcommand/createconnection_command/create_connection_command.h>
#include <vexomodelcommand/createconnection_command/paste_connection_command.h>
#include <vexomodelcommand/creator_command.h>
#include <vexomodelcommand/layout_command.h>
#include <vexomodelcommand/register_plugin_command.h>
#include <vexomodelcommand/rename_command.h>
#include <vexomodelcommand/rename_graph_command.h>

#endif // VEXOMODELCOMMAND_H
