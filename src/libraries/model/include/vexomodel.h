// Umbrella header of the configuration model library.
#ifndef VEXOMODEL_H
#define VEXOMODEL_H

#include <vexobase.h>
#include <vexomodel/model_essentials/event_intf.h>
#include <vexomodel/model_essentials/eventsource.h>
#include <vexomodel/model_essentials/model_intf.h>
#include <vexomodel/model_essentials/model_hash.h>
#include <vexomodel/model_essentials/modelpath.h>
#include <vexomodel/model_essentials/model_repository_intf.h>
#include <vexomodel/model_templates/ref_model_property_intf.h>
#include <vexomodel/model_templates/model_creation_result_intf.h>
#include <vexomodel/model_templates/model_event_object_list_intf.h>
#include <vexomodel/model_templates/delegate_event_sink.h>
#include <vexomodel/model_templates/collection_intf.h>
#include <vexomodel/model_templates/creation_result_intf.h>
#include <vexomodel/model_templates/event_object_list_intf.h>
#include <vexomodel/model_essentials/basemodel.h>
#include <vexomodel/model_templates/sequence_collection.h>
#include <vexomodel/model_templates/creation_result.h>
#include <vexomodel/model_templates/wrapper_object_list.h>
#include <vexomodel/model_templates/wrapper_model_property_list.h>
#include <vexomodel/model_templates/event_object_list.h>
#include <vexomodel/model_templates/weak_event_object_list.h>
#include <vexomodel/model_templates/model_property_list.h>
#include <vexomodel/model_templates/ref_model_property_list.h>
#include <vexomodel/model_templates/non_owning_entry.h>
#include <vexomodel/model_templates/named_child_model.h>
#include <vexomodel/model_templates/model_property.h>
#include <vexomodel/model_templates/ref_model_property.h>
#include <vexomodel/model_essentials/modelutil.h>
#include <vexomodel/model_templates/model_watcher.h>
#include <vexomodel/model_templates/watcher_model_list.h>
#include <vexomodel/model_templates/subgraph_walk.h>
#include <vexomodel/model_templates/subgraph_element_watcher.h>
#include <vexomodel/model_essentials/model_to_json.h>
#include <vexomodel/model_essentials/xml_platform.h>
#include <vexomodel/model_essentials/basemodelrepository.h>
#include <vexomodel/model_essentials/multifilerepositorycontainer.h>
#include <vexomodel/model_essentials/pathutil.h>

#endif // VEXOMODEL_H
