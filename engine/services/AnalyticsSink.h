#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/services/Service.h"

namespace engine {

using AnalyticsValue = std::variant<std::string, double, int64_t>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

// Where analytics events go: a name and parameters in the order given.
class AnalyticsSink : public Service {
public:
    // The analytics platform's own event for an application that has just opened.
    static constexpr const char* kAppOpenEvent = "app_open";

    // Whether the sink can take events; `status` says why not.
    virtual bool CheckDependencies(std::string& status) = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters = {}) = 0;
};

}  // namespace engine
