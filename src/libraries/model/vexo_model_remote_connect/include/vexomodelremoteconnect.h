// Umbrella header of the configuration model's connection to running
// systems.
#ifndef VEXOMODELREMOTECONNECT_H
#define VEXOMODELREMOTECONNECT_H

#include <vexomodelremoteconnect/sampletrace/samplestreamtracemodel.h>

#endif // VEXOMODELREMOTECONNECT_H
