/*
 * Keeps the loaded environment files as a model that other code can read and add to. The record
 * behind it is either handed in by the caller or made here. Both constructors finish in
 * CommonConstruction, which creates the list before an accessor can use it.
 */
#include <vexoxmlbinding/vexoxsdenvironment/model/environmentfilelist_model.h>

namespace vexo
{
namespace model
{
namespace environment
{

namespace
{

typedef vexo::xsd::environment::Environmentfilelist tRecord;
typedef cRefModelPropertyList<IEnvironmentFileModel> tList;

} // namespace

const ant::cIndexedProperties<IEnvironmentfilelistModel>&
IEnvironmentfilelistModel::GetPropertyTable()
{
    typedef IEnvironmentfilelistModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IEnvironmentfilelistModel::GetMetaTypeStatic()
{
    return "environmentfilelist";
}

class cEnvironmentfilelistModel::cEnvironmentfilelistModelPrivate
    : public vexo_util::d_ptr_impl<cEnvironmentfilelistModel, cEnvironmentfilelistModelPrivate>
{
public:
    /// Only when the model made its record itself.
    std::shared_ptr<tRecord> m_pOwnRecord;
    std::shared_ptr<tList> m_pEnvironmentfiles;
};

cEnvironmentfilelistModel::cEnvironmentfilelistModel(const std::string& /*strName*/,
                                                     IModel* pParent)
    : cBoundElementModel(nullptr, pParent, std::weak_ptr<IModelRepository>(), "Environmentfilelist",
                         __FILE__)
{
    _d = new cEnvironmentfilelistModelPrivate();
    _d.Set_p(this);
    // The base starts with nullptr because the record does not exist yet. SetData takes a raw
    // pointer, so m_pOwnRecord must keep the record alive while the model is bound to it.
    _d->m_pOwnRecord = std::make_shared<tRecord>();
    SetData(_d->m_pOwnRecord.get());
    CommonConstruction();
}

cEnvironmentfilelistModel::cEnvironmentfilelistModel(
    tVoid* pData, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pData, pParent, pRepository, "Environmentfilelist", __FILE__)
{
    _d = new cEnvironmentfilelistModelPrivate();
    _d.Set_p(this);
    // The private object must be in place first, since CommonConstruction reaches the list through
    // it. m_pOwnRecord stays null because the caller's data is used.
    CommonConstruction();
}

cEnvironmentfilelistModel::~cEnvironmentfilelistModel() = default;

tVoid cEnvironmentfilelistModel::CommonConstruction()
{
    ConstructPlugindescriptionList();
}

std::shared_ptr<ant::IEventObjectList<IEnvironmentFileModel>>
cEnvironmentfilelistModel::GetEnvironmentfiles() const
{
    return _d->m_pEnvironmentfiles;
}

std::string cEnvironmentfilelistModel::GetName() const
{
    return "EnvironmentFileList";
}

// The name is fixed by GetName, so the argument is not stored and the call just marks the model
// dirty.
tVoid cEnvironmentfilelistModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

tVoid cEnvironmentfilelistModel::AddEnvironmentFile(
    const std::shared_ptr<IEnvironmentFileModel>& pFile)
{
    _d->m_pEnvironmentfiles->Add(pFile);
    EmitChanges();
}

tVoid cEnvironmentfilelistModel::ConstructPlugindescriptionList()
{
    // An existing list is kept, so a repeated call cannot drop files already added.
    if (!_d->m_pEnvironmentfiles)
    {
        _d->m_pEnvironmentfiles = std::make_shared<tList>("environmentfiles", this);
    }
}

} // namespace environment
} // namespace model
} // namespace vexo
