// Two views that let a graph object, which is no component object itself,
// be handed to code that takes component interfaces:
//
//  - cConfigurationHelper: its configuration as IConfiguration, for the
//    functions that write the reserved description keys;
//
//        cConfigurationHelper oView(*this);
//        streaming::giant::set_description(oView, "Merges streams.");
//
//  - cNamedGraphObjectWrapper: its name and parent as INamedGraphObject;
//    the graph object's implementation is one and is the parent of every
//    pin and runner of the object.
//
// A view holds a reference only and must not outlive its graph object. Its
// component object is never handed out as a shared object.
#ifndef VEXOFILTERSDK_GRAPH_OBJECT_VIEWS_H
#define VEXOFILTERSDK_GRAPH_OBJECT_VIEWS_H

#include <vexostreaming3/named_graph_object_intf.h>

#include <vexobase/configuration_intf.h>
#include <vexobase/properties_intf.h>
#include <vexobase/string_intf.h>

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace filter
{
namespace flash
{

class cGraphObject;

class cConfigurationHelper : public dava::catwo::object<base::ant::IConfiguration>
{
public:
    explicit cConfigurationHelper(cGraphObject& oGraphObject);
    ~cConfigurationHelper() override;

    cConfigurationHelper(const cConfigurationHelper&) = delete;
    cConfigurationHelper& operator=(const cConfigurationHelper&) = delete;

    tResult GetProperties(
        dava::ant::iobject_ptr<const base::ant::IProperties>& o_pProperties) const override;
    tResult GetProperties(dava::ant::iobject_ptr<base::ant::IProperties>& o_pProperties) override;
    tResult AttachConfiguration(const tChar* i_strName,
                                base::ant::IConfiguration& i_oConfiguration) override;
    tResult DetachConfiguration(const tChar* i_strName) override;

private:
    cGraphObject& m_oGraphObject;
};

class cNamedGraphObjectWrapper : public dava::catwo::object<streaming::ant::INamedGraphObject>
{
public:
    explicit cNamedGraphObjectWrapper(cGraphObject& oGraphObject);

    cNamedGraphObjectWrapper(const cNamedGraphObjectWrapper&) = delete;
    cNamedGraphObjectWrapper& operator=(const cNamedGraphObjectWrapper&) = delete;

    tResult GetName(base::ant::IString&& o_strName) const override;
    tResult SetName(const tChar* i_strName) override;
    tResult SetParent(const dava::ant::IObject* i_pParent) override;
    /// ERR_NOT_INITIALIZED while the graph object has no parent.
    tResult GetParent(const dava::ant::IObject*& o_pParent) const override;

    /// The view as the parent object of pins and runners.
    const dava::ant::IObject* AsParent() const;

    ~cNamedGraphObjectWrapper() override;

private:
    cGraphObject& m_oGraphObject;
};

} // namespace flash
} // namespace filter
} // namespace vexo

#endif // VEXOFILTERSDK_GRAPH_OBJECT_VIEWS_H
