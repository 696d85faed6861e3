// Umbrella header of the validators of the configuration model.
#ifndef VEXOMODELVALIDATION_H
#define VEXOMODELVALIDATION_H

#include <vexomodelvalidation/validators.h>

#endif // VEXOMODELVALIDATION_H
