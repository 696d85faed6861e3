// cCreateConnectionCommand adds one named connection to a filter graph or a
// streaming graph. The ends are written as given; the re-link after the
// command resolves them.
//
//   pManager->ExecuteCommand(std::make_shared<cCreateConnectionCommand>(pGraph, "A.out_B.in", "A",
//   "out", "B", "in"),
//                            pOptions, true);
#ifndef VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_CREATE_CONNECTION_COMMAND_H
#define VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_CREATE_CONNECTION_COMMAND_H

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

class cCreateConnectionCommand : public command::cModelCommand
{
public:
    /// @throw tResult as cModelCommand for an empty or unconnected graph
    cCreateConnectionCommand(const std::shared_ptr<IModel>& pGraph,
                             const std::string& strConnectionName,
                             const std::string& strSourceComponent,
                             const std::string& strSourceConnector,
                             const std::string& strDestinationComponent,
                             const std::string& strDestinationConnector);
    ~cCreateConnectionCommand() override;

    /**
     * Appends the connection (sync set) to the connection list of the graph
     * found at the stored path. Anything but a filter or streaming graph, or
     * no graph at all, changes nothing.
     * @return ERR_NOERROR
     */
    tResult Redo() override;
    /// "CreateConnection".
    std::string GetName() override;
    /// The name, " (", the connection name, ") " and the graph's path.
    std::string GetDescription() override;

    std::string GetConnectionName() const;
    std::string GetSourceConnectorName() const;
    std::string GetSourceComponentName() const;
    std::string GetDestinationConnectorName() const;
    std::string GetDestinationComponentName() const;

    /// Source component, ".", source connector, "_", destination component,
    /// "." and destination connector.
    static std::string MakeConnectionName(const std::string& strSourceComponent,
                                          const std::string& strSourceConnector,
                                          const std::string& strDestinationComponent,
                                          const std::string& strDestinationConnector);

protected:
    std::string m_strConnectionName;
    std::string m_strSourceConnectorName;
    std::string m_strSourceComponentName;
    std::string m_strDestinationConnectorName;
    std::string m_strDestinationComponentName;
};

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_CREATECONNECTION_COMMAND_CREATE_CONNECTION_COMMAND_H
