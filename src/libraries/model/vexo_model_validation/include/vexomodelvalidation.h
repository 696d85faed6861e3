// Umbrella header of the validators of the configuration model.
#ifndef VEXOMODELVALIDATION_H
#define VEXOMODELVALIDATION_H

#include <vexomodelvalidation/connection_validator.h>
#include <vexomodelvalidation/naming_conflict_validator.h>
#include <vexomodelvalidation/out_of_bounds_checker.h>
#include <vexomodelvalidation/plugin_validator.h>
#include <vexomodelvalidation/plugindescription_validator.h>
#include <vexomodelvalidation/property_link_validator.h>
#include <vexomodelvalidation/property_range_validator.h>
#include <vexomodelvalidation/rejection_helper.h>
#include <vexomodelvalidation/streaming_graph_validator.h>
#include <vexomodelvalidation/subgraph_validator.h>
#include <vexomodelvalidation/unique_graph_item_validator.h>
#include <vexomodelvalidation/unique_name_validator.h>

#endif // VEXOMODELVALIDATION_H
