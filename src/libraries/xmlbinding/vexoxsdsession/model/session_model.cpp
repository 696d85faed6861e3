/*
 * Models the root element of a session document and keeps its child models in step with it. Plain
 * texts are read from and written to the element directly, while the file version, the two file
 * references and the includes list are bound to parts of that element. The helpers at the top find
 * those parts and accept a null session. When the element is exchanged, Rebound() moves the
 * children to the new one. Validation protocol, system model and graph file model are links to
 * other models and are not stored in the element here.
 */
#include <vexoxmlbinding/vexoxsdsession/model/session_model.h>

#include <vexoxmlbinding/vexoxsdsession/model/session_include_model_helper.h>

#include <vexoxmlbinding/common/element_children.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdsession = vexo::xsd::session;
typedef xsdsession::Session tSessionElement;
typedef xsdsession::Session_include tInclude;

/// The list needs an includes sequence to work on.
tVoid EnsureIncludes(tSessionElement* pSession)
{
    // An absent includes element is replaced by an empty one; a present one keeps its entries. The
    // new element becomes part of the document, so a later save writes it even if nothing was
    // added.
    if (pSession != nullptr && !pSession->getIncludes().present())
    {
        pSession->setIncludes(xsdsession::Includes());
    }
}

// For a session that is not null, EnsureIncludes() has to run first: the optional is dereferenced
// without a check, and an absent one has no sequence to point to. The address is that of the
// element's own sequence, so the result must not be used after the session element is gone.
std::shared_ptr<ant::ICollection<tInclude>> IncludesOf(tSessionElement* pSession)
{
    return ant::SequenceOf(pSession ? &pSession->getIncludes()->getSession() : nullptr);
}

// A null session gives a null part, so an unbound session model gets unbound children. Unlike the
// includes, this part is mandatory in the schema class, so no presence check is needed. The two
// helpers below work the same way.
xsdsession::File_version_session* FileVersionOf(tSessionElement* pSession)
{
    return pSession ? &pSession->getFile_version() : nullptr;
}

xsdsession::File_ref* VexosystemOf(tSessionElement* pSession)
{
    return pSession ? &pSession->getVexosystem() : nullptr;
}

xsdsession::File_ref* VexographOf(tSessionElement* pSession)
{
    return pSession ? &pSession->getVexograph() : nullptr;
}

} // namespace

const ant::cIndexedProperties<ISessionModel>& ISessionModel::GetPropertyTable()
{
    typedef ISessionModel tModel;
    // Lists the plain texts; child models, includes and links are reached through their own
    // methods.
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetActiveStreamingGraph,
                          &tModel::SetActiveStreamingGraph>("ActiveStreamingGraph"),
        ant::TextProperty<tModel, &tModel::GetActiveFilterGraph, &tModel::SetActiveFilterGraph>(
            "ActiveFilterGraph")};
    return s_oProperties;
}

std::string ISessionModel::GetMetaTypeStatic()
{
    return "session";
}

class cSessionModel::cSessionModelPrivate
    : public vexo_util::d_ptr_impl<cSessionModel, cSessionModelPrivate>
{
public:
    std::shared_ptr<ant::cModelProperty<IFileVersionSessionModel>> m_pFileVersion;
    std::shared_ptr<ant::cModelProperty<IFileRefModel>> m_pVexosystem;
    std::shared_ptr<ant::cModelProperty<IFileRefModel>> m_pVexograph;
    // Takes part in each replacement of a child model and is unbound at the start of Rebound().
    ant::cReleasedChildren m_oReleased;
    std::shared_ptr<tIncludeList> m_pIncludes;
    std::shared_ptr<ant::cRefModelProperty<IValidationProtocolModel>> m_pValidationProtocol;
    // Weak, so that the session does not keep the linked model alive; lock() gives null once its
    // owners have let go.
    std::weak_ptr<IModel> m_pSystemModel;
    std::weak_ptr<IModel> m_pGraphFileModel;
};

cSessionModel::cSessionModel(tVoid* pElement, IModel* pParent,
                             const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Session", __FILE__)
{
    _d = new cSessionModelPrivate();
    _d.Set_p(this);
    tSessionElement* pSession = Element();
    // The children are created even if the element is null, then with a null part, so the getters
    // can rely on the properties being there.
    _d->m_pFileVersion = std::make_shared<ant::cModelProperty<IFileVersionSessionModel>>(
        "file_version", this,
        std::make_shared<cFileVersionSessionModel>(FileVersionOf(pSession), this));
    _d->m_pVexosystem = std::make_shared<ant::cModelProperty<IFileRefModel>>(
        "vexosystem", this, std::make_shared<cFileRefModel>(VexosystemOf(pSession), this));
    _d->m_pVexograph = std::make_shared<ant::cModelProperty<IFileRefModel>>(
        "vexograph", this, std::make_shared<cFileRefModel>(VexographOf(pSession), this));
    // Has to come before IncludesOf(). A session from cSessionModelHelper, for example, has no
    // includes element yet and gets an empty one here.
    EnsureIncludes(pSession);
    // The list gets two functions: one to wrap an include element in a model, one to supply the
    // data of a new, empty entry.
    _d->m_pIncludes = std::make_shared<tIncludeList>(
        "includes", this, IncludesOf(pSession),
        &ant::MakeElementModel<cSessionIncludeModel, tInclude>,
        &cSessionIncludeModelHelper::CreateEmptyDataObject);
    _d->m_pValidationProtocol = std::make_shared<ant::cRefModelProperty<IValidationProtocolModel>>(
        "validation_protocol", this);
}

cSessionModel::~cSessionModel() = default;

std::shared_ptr<IFileVersionSessionModel> cSessionModel::GetFileVersion() const
{
    return _d->m_pFileVersion->Get();
}

tVoid cSessionModel::SetFileVersion(const std::shared_ptr<IFileVersionSessionModel>& pFileVersion)
{
    // The version part is looked up at the time of the call, because Rebound() may have switched
    // the element since construction. SetVexosystem() and SetVexograph() follow the same pattern
    // with their own parts.
    _d->m_oReleased.Replace(*_d->m_pFileVersion, pFileVersion, FileVersionOf(Element()));
    Dirty();
}

std::string cSessionModel::GetName() const
{
    return ReadText(&tSessionElement::getName);
}

tVoid cSessionModel::SetName(const std::string& strName)
{
    Write(&tSessionElement::setName, strName);
}

std::shared_ptr<IFileRefModel> cSessionModel::GetVexosystem() const
{
    return _d->m_pVexosystem->Get();
}

tVoid cSessionModel::SetVexosystem(const std::shared_ptr<IFileRefModel>& pReference)
{
    _d->m_oReleased.Replace(*_d->m_pVexosystem, pReference, VexosystemOf(Element()));
    Dirty();
}

std::shared_ptr<IFileRefModel> cSessionModel::GetVexograph() const
{
    return _d->m_pVexograph->Get();
}

tVoid cSessionModel::SetVexograph(const std::shared_ptr<IFileRefModel>& pReference)
{
    _d->m_oReleased.Replace(*_d->m_pVexograph, pReference, VexographOf(Element()));
    Dirty();
}

std::string cSessionModel::GetActiveStreamingGraph() const
{
    return ReadText(&tSessionElement::getActive_streaming_graph);
}

tVoid cSessionModel::SetActiveStreamingGraph(const std::string& strName)
{
    Write(&tSessionElement::setActive_streaming_graph, strName);
}

std::string cSessionModel::GetActiveFilterGraph() const
{
    return ReadText(&tSessionElement::getActive_filter_graph);
}

tVoid cSessionModel::SetActiveFilterGraph(const std::string& strName)
{
    Write(&tSessionElement::setActive_filter_graph, strName);
}

std::shared_ptr<ant::IEventObjectList<ISessionIncludeModel>> cSessionModel::GetIncludes() const
{
    // Hands out the list itself and not a copy, so callers work on the session's own includes.
    return _d->m_pIncludes;
}

std::shared_ptr<IValidationProtocolModel> cSessionModel::GetValidationProtocol() const
{
    return _d->m_pValidationProtocol->Get();
}

tVoid cSessionModel::SetValidationProtocol(
    const std::shared_ptr<IValidationProtocolModel>& pProtocol)
{
    _d->m_pValidationProtocol->Set(pProtocol);
    Dirty();
}

tVoid cSessionModel::SetSystemModel(std::weak_ptr<IModel> pSystem)
{
    // Stores the link without calling Dirty(), unlike the validation protocol setter. The same
    // holds for SetGraphFileModel().
    _d->m_pSystemModel = std::move(pSystem);
}

std::weak_ptr<IModel> cSessionModel::GetSystemModel() const
{
    return _d->m_pSystemModel;
}

tVoid cSessionModel::SetGraphFileModel(std::weak_ptr<IModel> pGraphFile)
{
    _d->m_pGraphFileModel = std::move(pGraphFile);
}

std::weak_ptr<IModel> cSessionModel::GetGraphFileModel() const
{
    return _d->m_pGraphFileModel;
}

// Moves the child models and the includes list from the old element to the new one. If pNew is
// null, they are handed null instead of pointers into the old element. The links to other models
// do not depend on the element and stay as they are.
tVoid cSessionModel::Rebound(tSessionElement* pOld, tSessionElement* pNew)
{
    if (pOld == pNew)
    {
        return;
    }
    _d->m_oReleased.Unbind();
    ant::RebindChild(*_d->m_pFileVersion, FileVersionOf(pNew));
    ant::RebindChild(*_d->m_pVexosystem, VexosystemOf(pNew));
    ant::RebindChild(*_d->m_pVexograph, VexographOf(pNew));
    // Same order as in the constructor, since the new element may lack an includes element too.
    EnsureIncludes(pNew);
    _d->m_pIncludes->SetSource(IncludesOf(pNew));
}

} // namespace model
} // namespace vexo
