// cAddCommand<T> appends a new named element to an element list and hands
// the element on (ICreatorCommand, GetCreatedModel); cAddWithClassIdCommand<T>
// sets its class identifier as well. Both exist over ISampleStreamModel and
// IBindingProxyModel.
//
//   auto pAdd = std::make_shared<cAddWithClassIdCommand<ISampleStreamModel>>(
//       pGraph->GetSampleStreams(), "A.out", "default_sample_stream.streaming.vexo.cid");
//   pTransaction->Execute(pAdd);
//   auto pStream = pAdd->GetCreatedModel().lock();
#ifndef VEXOMODELCOMMAND_ADD_COMMAND_H
#define VEXOMODELCOMMAND_ADD_COMMAND_H

#include <vexomodelcommand/creator_command.h>

#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>

#include <vexomodel.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ce
{
namespace ant
{

template <typename T>
class cAddCommand : public command::cModelCommand, public virtual command::ICreatorCommand
{
public:
    typedef model::ant::IEventObjectList<T> tList;

    /// @throw tResult as cModelCommand for an empty or unconnected list
    cAddCommand(const std::shared_ptr<tList>& pList, const std::string& strName)
        : command::cModelCommand(std::dynamic_pointer_cast<IModel>(pList)), m_strName(strName)
    {
    }
    ~cAddCommand() override = default;

    /**
     * Appends a new element named as given to the list found at the stored
     * path and remembers it. A gone repository, a path that finds nothing
     * or finds another kind of list change nothing.
     * @return ERR_NOERROR
     */
    tResult Redo() override
    {
        m_pCreated.reset();
        const std::shared_ptr<tList> pList = std::dynamic_pointer_cast<tList>(GetObject());
        if (!pList)
        {
            return ERR_NOERROR;
        }
        std::shared_ptr<T> pElement;
        {
            // The new element is announced when the creation result goes.
            const auto pCreation = pList->Create();
            pElement = pCreation ? pCreation->GetCreateObject() : nullptr;
            if (pElement)
            {
                Initialize(*pElement);
            }
        }
        m_pCreated = pElement;
        return ERR_NOERROR;
    }

    /// "Add " and the new element's name.
    std::string GetName() override { return "Add " + m_strName; }
    /// The name, " " and the list's object path.
    std::string GetDescription() override { return GetName() + " " + GetObjectPath().ToString(); }

    /// The element of the latest run; empty before the first run.
    std::weak_ptr<IModel> GetResult() override
    {
        return std::weak_ptr<IModel>(std::dynamic_pointer_cast<IModel>(m_pCreated.lock()));
    }
    /// The element of the latest run; empty before the first run.
    std::weak_ptr<T> GetCreatedModel() const { return m_pCreated; }

protected:
    /// Gives the new element its content: the name.
    virtual tVoid Initialize(T& oElement) { oElement.SetName(m_strName); }

    std::string m_strName;
    std::weak_ptr<T> m_pCreated;
};

template <typename T>
class cAddWithClassIdCommand : public cAddCommand<T>
{
public:
    /// @throw tResult as cModelCommand for an empty or unconnected list
    cAddWithClassIdCommand(const std::shared_ptr<typename cAddCommand<T>::tList>& pList,
                           const std::string& strName, const std::string& strClassId)
        : cAddCommand<T>(pList, strName), m_strClassId(strClassId)
    {
    }
    ~cAddWithClassIdCommand() override = default;

    std::string GetClassId() const { return m_strClassId; }

protected:
    /// The name, then the class identifier.
    tVoid Initialize(T& oElement) override
    {
        cAddCommand<T>::Initialize(oElement);
        oElement.SetClassId(m_strClassId);
    }

    std::string m_strClassId;
};

extern template class cAddCommand<ISampleStreamModel>;
extern template class cAddCommand<IBindingProxyModel>;
extern template class cAddWithClassIdCommand<ISampleStreamModel>;
extern template class cAddWithClassIdCommand<IBindingProxyModel>;

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_ADD_COMMAND_H
