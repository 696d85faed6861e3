/*
 * Models a platform element with its name and its list of libraries. The name is read from and
 * written to the element directly, while the list works on the library sequence inside the
 * element. That ties the list to one particular element, so Rebound() gives it a new source when
 * the element changes.
 */
#include <vexoxmlbinding/vexoxsdsystem/model/platform_model.h>

#include <vexoxmlbinding/vexoxsdsystem/model/library_model_helper.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::system::Platform tPlatformElement;
typedef vexo::xsd::system::Library tLibrary;

// Null in, null out: a platform model without an element gets a list without a source.
std::shared_ptr<ant::ICollection<tLibrary>> LibrariesOf(tPlatformElement* pPlatform)
{
    if (pPlatform == nullptr)
    {
        return nullptr;
    }
    // Gets the address of the platform's own sequence, so the collection must not be used after
    // the platform element is gone. No presence check is needed, as the libraries element is
    // mandatory in the schema class.
    return std::make_shared<
        ant::cSequenceCollection<tLibrary, ::xsd::cxx::tree::sequence<tLibrary>>>(
        &pPlatform->getLibraries().getLibrary());
}

} // namespace

const ant::cIndexedProperties<IPlatformModel>& IPlatformModel::GetPropertyTable()
{
    typedef IPlatformModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IPlatformModel::GetMetaTypeStatic()
{
    return "platform";
}

class cPlatformModel::cPlatformModelPrivate
    : public vexo_util::d_ptr_impl<cPlatformModel, cPlatformModelPrivate>
{
public:
    std::shared_ptr<tLibraryList> m_pLibraries;
};

cPlatformModel::cPlatformModel(tVoid* pElement, IModel* pParent,
                               const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Platform", __FILE__)
{
    _d = new cPlatformModelPrivate();
    _d.Set_p(this);
    // The first function wraps a library element in a model with the platform's list owner as
    // parent, the second supplies the data of a new entry.
    _d->m_pLibraries = std::make_shared<tLibraryList>(
        "libraries", this, LibrariesOf(Element()),
        [](tLibrary& oElement, IModel* pParent) -> std::shared_ptr<ILibraryModel>
        { return std::make_shared<cLibraryModel>(&oElement, pParent); },
        &cLibraryModelHelper::CreateEmptyDataObject);
}

cPlatformModel::~cPlatformModel() = default;

std::string cPlatformModel::GetName() const
{
    return ReadText(&tPlatformElement::getName);
}

tVoid cPlatformModel::SetName(const std::string& strName)
{
    Write(&tPlatformElement::setName, strName);
}

std::shared_ptr<ant::IEventObjectList<ILibraryModel>> cPlatformModel::GetLibraries() const
{
    return _d->m_pLibraries;
}

tVoid cPlatformModel::Rebound(tPlatformElement* pOld, tPlatformElement* pNew)
{
    // An unchanged pointer leaves the list and its source alone. A null pNew sets a null source,
    // so the list is not left on the old sequence.
    if (pOld != pNew)
    {
        _d->m_pLibraries->SetSource(LibrariesOf(pNew));
    }
}

} // namespace model
} // namespace vexo
