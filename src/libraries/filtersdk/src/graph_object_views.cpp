/*
 * Presents a graph object through two narrow views, one for its configuration and one for its name
 * and parent. Both views hold only a reference and forward each call to the matching base class,
 * so they keep no state of their own and must not be used after the object is gone. A name read
 * through a view is therefore the object's current one, even after a rename.
 */
#include <vexofiltersdk/graph_object_views.h>

#include <vexofiltersdk/graph_object.h>

namespace vexo
{
namespace filter
{
namespace flash
{

cConfigurationHelper::cConfigurationHelper(cGraphObject& oGraphObject)
    : m_oGraphObject(oGraphObject)
{
}

cConfigurationHelper::~cConfigurationHelper() = default;

tResult cConfigurationHelper::GetProperties(
    dava::ant::iobject_ptr<const base::ant::IProperties>& o_pProperties) const
{
    // Binding to the const base class picks that base's const overload, whatever cGraphObject
    // itself declares under the same name.
    const base::flash::cConfiguration& oConfiguration = m_oGraphObject;
    return oConfiguration.GetProperties(o_pProperties);
}

tResult
cConfigurationHelper::GetProperties(dava::ant::iobject_ptr<base::ant::IProperties>& o_pProperties)
{
    base::flash::cConfiguration& oConfiguration = m_oGraphObject;
    return oConfiguration.GetProperties(o_pProperties);
}

tResult cConfigurationHelper::AttachConfiguration(const tChar* i_strName,
                                                  base::ant::IConfiguration& i_oConfiguration)
{
    base::flash::cConfiguration& oConfiguration = m_oGraphObject;
    return oConfiguration.AttachConfiguration(i_strName, i_oConfiguration);
}

tResult cConfigurationHelper::DetachConfiguration(const tChar* i_strName)
{
    base::flash::cConfiguration& oConfiguration = m_oGraphObject;
    return oConfiguration.DetachConfiguration(i_strName);
}

cNamedGraphObjectWrapper::cNamedGraphObjectWrapper(cGraphObject& oGraphObject)
    : m_oGraphObject(oGraphObject)
{
}

cNamedGraphObjectWrapper::~cNamedGraphObjectWrapper() = default;

tResult cNamedGraphObjectWrapper::GetName(base::ant::IString&& o_strName) const
{
    const streaming::flash::cNamedGraphObject& oNamed = m_oGraphObject;
    // A named rvalue reference is an lvalue in an expression, so std::move is needed to pass it on
    // as an rvalue.
    return oNamed.GetName(std::move(o_strName));
}

tResult cNamedGraphObjectWrapper::SetName(const tChar* i_strName)
{
    streaming::flash::cNamedGraphObject& oNamed = m_oGraphObject;
    return oNamed.SetName(i_strName);
}

tResult cNamedGraphObjectWrapper::SetParent(const dava::ant::IObject* i_pParent)
{
    streaming::flash::cNamedGraphObject& oNamed = m_oGraphObject;
    return oNamed.SetParent(i_pParent);
}

tResult cNamedGraphObjectWrapper::GetParent(const dava::ant::IObject*& o_pParent) const
{
    const streaming::flash::cNamedGraphObject& oNamed = m_oGraphObject;
    return oNamed.GetParent(o_pParent);
}

const dava::ant::IObject* cNamedGraphObjectWrapper::AsParent() const
{
    // Going through INamedGraphObject fixes the path to IObject. The address returned is that of
    // this view, not of the graph object, so children that hold it as their parent depend on the
    // view's lifetime.
    const streaming::ant::INamedGraphObject& oNamed = *this;
    return &oNamed;
}

} // namespace flash
} // namespace filter
} // namespace vexo
