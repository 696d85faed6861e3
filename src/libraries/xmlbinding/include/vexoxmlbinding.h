// Umbrella header of the XML bindings of the configuration files and their
// element models.
#ifndef VEXOXMLBINDING_H
#define VEXOXMLBINDING_H

#include <vexomodel.h>
#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/binding_document.h>
#include <vexoxmlbinding/vexoxsdproperties/model/propertyset_model_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/contains_properties_model_intf.h>
#include <vexoxsdgraph/vexoxsdgraph.hxx>
#include <vexoxmlbinding/vexoxsdgraph/graph_records.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_proxy_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_proxy_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_graph_model_helper.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model_intf.h>
#include <vexoxmlbinding/vexoxsdsystem/model/file_version_system_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/file_version_system_model_helper.h>
#include <vexoxmlbinding/vexoxsdsystem/model/variable_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/variable_model_helper.h>
#include <vexoxmlbinding/vexoxsdsystem/model/library_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/library_model_helper.h>
#include <vexoxmlbinding/vexoxsdsystem/model/platform_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/platform_model_helper.h>
#include <vexoxmlbinding/vexoxsdsystem/model/plugin_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/plugin_model_helper.h>
#include <vexoxmlbinding/vexoxsdsystem/model/service_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/service_model_helper.h>
#include <vexoxmlbinding/vexoxsdsystem/model/system_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/system_model_helper.h>
#include <vexoxmlbinding/vexoxsdsystem/model/modelrepository_system_model.h>

#endif // VEXOXMLBINDING_H
