/*
 * Exposes a bound version element as a model with a name, three unsigned numbers and a
 * description. The accessors keep no copies: they pass the matching element getter or setter to
 * the shared read and write helpers. The property table makes the same five values available by
 * name. The model has no children, so a change of element needs no handling here.
 */
#include <vexoxmlbinding/vexoxsdplugindescription/model/version_model.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Version tVersionElement;

} // namespace

// Built on the first call and shared afterwards; the getters and setters are template arguments,
// so a changed accessor signature shows up when this table is compiled.
const ant::cIndexedProperties<IVersionModel>& IVersionModel::GetPropertyTable()
{
    typedef IVersionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::UInt32Property<tModel, &tModel::GetMajor, &tModel::SetMajor>("Major"),
        ant::UInt32Property<tModel, &tModel::GetMinor, &tModel::SetMinor>("Minor"),
        ant::UInt32Property<tModel, &tModel::GetPatch, &tModel::SetPatch>("Patch"),
        ant::TextProperty<tModel, &tModel::GetDescription, &tModel::SetDescription>("Description")};
    return s_oProperties;
}

std::string IVersionModel::GetMetaTypeStatic()
{
    return "version";
}

// Carries no fields of its own, because the version's values are held by the bound element.
class cVersionModel::cVersionModelPrivate
    : public vexo_util::d_ptr_impl<cVersionModel, cVersionModelPrivate>
{
public:
};

cVersionModel::cVersionModel(tVoid* pElement, IModel* pParent,
                             const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Version", __FILE__)
{
    _d = new cVersionModelPrivate();
    _d.Set_p(this);
}

cVersionModel::~cVersionModel() = default;

std::string cVersionModel::GetName() const
{
    return ReadText(&tVersionElement::getName);
}

// Unlike a model with a fixed name, a version stores its name, so the new text goes into the
// element.
tVoid cVersionModel::SetName(const std::string& strName)
{
    Write(&tVersionElement::setName, strName);
}

tUInt32 cVersionModel::GetMajor() const
{
    return ReadValue(&tVersionElement::getMajor);
}

// Replaces this number only; raising it from 1 to 2 does not reset the minor or patch number,
// which the caller has to do if wanted.
tVoid cVersionModel::SetMajor(const tUInt32& ui32Major)
{
    Write(&tVersionElement::setMajor, ui32Major);
}

tUInt32 cVersionModel::GetMinor() const
{
    return ReadValue(&tVersionElement::getMinor);
}

tVoid cVersionModel::SetMinor(const tUInt32& ui32Minor)
{
    Write(&tVersionElement::setMinor, ui32Minor);
}

tUInt32 cVersionModel::GetPatch() const
{
    return ReadValue(&tVersionElement::getPatch);
}

tVoid cVersionModel::SetPatch(const tUInt32& ui32Patch)
{
    Write(&tVersionElement::setPatch, ui32Patch);
}

std::string cVersionModel::GetDescription() const
{
    return ReadText(&tVersionElement::getDescription);
}

tVoid cVersionModel::SetDescription(const std::string& strDescription)
{
    Write(&tVersionElement::setDescription, strDescription);
}

// Empty because the constructor creates no list or child tied to the old element.
tVoid cVersionModel::Rebound(tVersionElement* /*pOld*/, tVersionElement* /*pNew*/) {}

} // namespace model
} // namespace vexo
