// What the plug-in description models share in making and rebinding their
// child lists and single children: the helpers of every element model.
#ifndef VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_DESCRIPTION_CHILDREN_H
#define VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_DESCRIPTION_CHILDREN_H

#include <vexoxmlbinding/common/element_children.h>

#include <vexoxsdplugindescription/vexoxsdplugindescription.hxx>

#endif // VEXOXMLBINDING_VEXOXSDPLUGINDESCRIPTION_MODEL_DESCRIPTION_CHILDREN_H
