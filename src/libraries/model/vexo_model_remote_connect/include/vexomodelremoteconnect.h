// Umbrella header of the configuration model's connection to running
// systems.
#ifndef VEXOMODELREMOTECONNECT_H
#define VEXOMODELREMOTECONNECT_H

#include <vexomodelremoteconnect/modelremote_repository.h>
#include <vexomodelremoteconnect/modelremoteconnection.h>
#include <vexomodelremoteconnect/modelsessionobjectmapper.h>
#include <vexomodelremoteconnect/sampletrace/samplestreamtracemodel.h>
#include <vexomodelremoteconnect/sampletrace/sampletrace_subrepository.h>
#include <vexomodelremoteconnect/property/remote_property_models.h>
#include <vexomodelremoteconnect/property/remote_property_subrepository.h>
#include <vexomodelremoteconnect/property/remote_property_commands.h>
#include <vexomodelremoteconnect/projectview/project_file_model_intf.h>
#include <vexomodelremoteconnect/projectview/projectview_subrepository.h>

#endif // VEXOMODELREMOTECONNECT_H
