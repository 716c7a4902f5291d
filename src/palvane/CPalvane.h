#pragma once

#include <memory>
#include <string>

namespace palvane {

// Wrapper of a game portal's score and statistics service. The program never
// obtains the portal's service object, so every submission does nothing; the
// calls are still made where the game reports.
class CPalvane {
public:
    // The portal's service object, as the wrapper would use it.
    class Service {
    public:
        virtual ~Service() = default;
        virtual void connect() = 0;
        virtual void submitStat(const std::string& name, double value) = 0;
        virtual void submitScore(double score, const std::string& mode) = 0;
    };

    // Errors of the service drop the handle and go no further.
    void SubmitStat(const std::string& name, double value);
    void SubmitScore(double score, const std::string& mode);
    // Takes a loaded service as the handle and connects it. Nothing in the
    // program registers it.
    void OnLoadComplete(std::shared_ptr<Service> loaded);

    bool hasService() const { return palvane != nullptr; }

private:
    std::shared_ptr<Service> palvane;
};

} // namespace palvane
