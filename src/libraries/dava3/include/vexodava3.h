// Umbrella header of the component model.
#ifndef VEXODAVA3_H
#define VEXODAVA3_H

#include <vexo_util.h>
#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_dava/object.h>
#include <vexo_dava/dava_cast.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/weak_object_ptr.h>
#include <vexo_dava/enable_object_ptr_from_this.h>
#include <vexo_dava/object_ptr_locked.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/iterator_intf.h>
#include <vexo_dava/object_list.h>

#endif // VEXODAVA3_H
