// Umbrella header of the configuration model's connection to running
// systems.
#ifndef VEXOMODELREMOTECONNECT_H
#define VEXOMODELREMOTECONNECT_H

#include <vexomodelremoteconnect/modelremote_repository.h>
#include <vexomodelremoteconnect/modelremoteconnection.h>
#include <vexomodelremoteconnect/modelsessionobjectmapper.h>
#include <vexomodelremoteconnect/sampletrace/samplestreamtracemodel.h>
#include <vexomodelremoteconnect/sampletrace/sampletrace_subrepository.h>

#endif // VEXOMODELREMOTECONNECT_H
