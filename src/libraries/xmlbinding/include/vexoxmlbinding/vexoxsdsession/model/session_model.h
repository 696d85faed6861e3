// cSessionModel: the root model of a session file. Its children, in order:
// the single children "file_version", "vexosystem" and "vexograph", the
// list "includes" and the reference "validation_protocol". Building it gives
// a document without "includes" an empty one, which a save then writes.
//
//   auto pSession = std::dynamic_pointer_cast<ISessionModel>(pRepository->GetModel());
//   const std::string strGraph = pSession->GetVexograph()->GetUrl();
//
// The root models of the session's system and graph file are held weakly
// and set without marking the model dirty. Set{FileVersion,Vexosystem,
// Vexograph} replace the child in the model tree only; the document keeps
// its members. Bound to another Session it rebinds its children to that
// element; unbound (SetData(nullptr)) its list is empty and its children
// unbound.
#ifndef VEXOXMLBINDING_VEXOXSDSESSION_MODEL_SESSION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDSESSION_MODEL_SESSION_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdsession/model/file_ref_model.h>
#include <vexoxmlbinding/vexoxsdsession/model/file_version_session_model.h>
#include <vexoxmlbinding/vexoxsdsession/model/session_include_model.h>

#include <vexoxsdsession/session.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class ISessionModel : public virtual IModel,
                      public validation::IValidateableModel,
                      public ant::cPropertyStatics<ISessionModel>
{
public:
    virtual std::shared_ptr<IFileVersionSessionModel> GetFileVersion() const = 0;
    virtual tVoid SetFileVersion(const std::shared_ptr<IFileVersionSessionModel>& pFileVersion) = 0;
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::shared_ptr<IFileRefModel> GetVexosystem() const = 0;
    virtual tVoid SetVexosystem(const std::shared_ptr<IFileRefModel>& pReference) = 0;
    virtual std::shared_ptr<IFileRefModel> GetVexograph() const = 0;
    virtual tVoid SetVexograph(const std::shared_ptr<IFileRefModel>& pReference) = 0;
    virtual std::string GetActiveStreamingGraph() const = 0;
    virtual tVoid SetActiveStreamingGraph(const std::string& strName) = 0;
    virtual std::string GetActiveFilterGraph() const = 0;
    virtual tVoid SetActiveFilterGraph(const std::string& strName) = 0;
    virtual std::shared_ptr<ant::IEventObjectList<ISessionIncludeModel>> GetIncludes() const = 0;
    /// Holds the system file's root weakly; neither dirties nor fires.
    virtual tVoid SetSystemModel(std::weak_ptr<IModel> pSystem) = 0;
    virtual std::weak_ptr<IModel> GetSystemModel() const = 0;
    /// Holds the graph file's root weakly; neither dirties nor fires.
    virtual tVoid SetGraphFileModel(std::weak_ptr<IModel> pGraphFile) = 0;
    virtual std::weak_ptr<IModel> GetGraphFileModel() const = 0;

    /// "Name", "ActiveStreamingGraph", "ActiveFilterGraph".
    /// "session".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<ISessionModel>& GetPropertyTable();

protected:
    ~ISessionModel() = default;
};

class cSessionModel final
    : public ant::cBoundElementModel<ISessionModel, vexo::xsd::session::Session>
{
public:
    typedef ant::cWrapperModelPropertyList<vexo::xsd::session::Session_include,
                                           ISessionIncludeModel>
        tIncludeList;

    cSessionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cSessionModel() override;

    std::shared_ptr<IFileVersionSessionModel> GetFileVersion() const override;
    tVoid SetFileVersion(const std::shared_ptr<IFileVersionSessionModel>& pFileVersion) override;
    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<IFileRefModel> GetVexosystem() const override;
    tVoid SetVexosystem(const std::shared_ptr<IFileRefModel>& pReference) override;
    std::shared_ptr<IFileRefModel> GetVexograph() const override;
    tVoid SetVexograph(const std::shared_ptr<IFileRefModel>& pReference) override;
    std::string GetActiveStreamingGraph() const override;
    tVoid SetActiveStreamingGraph(const std::string& strName) override;
    std::string GetActiveFilterGraph() const override;
    tVoid SetActiveFilterGraph(const std::string& strName) override;
    std::shared_ptr<ant::IEventObjectList<ISessionIncludeModel>> GetIncludes() const override;
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override;
    tVoid SetSystemModel(std::weak_ptr<IModel> pSystem) override;
    std::weak_ptr<IModel> GetSystemModel() const override;
    tVoid SetGraphFileModel(std::weak_ptr<IModel> pGraphFile) override;
    std::weak_ptr<IModel> GetGraphFileModel() const override;

private:
    tVoid Rebound(vexo::xsd::session::Session* pOld, vexo::xsd::session::Session* pNew) override;

    class cSessionModelPrivate;
    vexo_util::d_ptr<cSessionModel, cSessionModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSESSION_MODEL_SESSION_MODEL_H
