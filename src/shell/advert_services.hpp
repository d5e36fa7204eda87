#pragma once

// What the game asks of its two advertisement services. Their answers always come later, never during a call.

#include <functional>
#include <string>

#include "platform/geometry.hpp"

namespace latchkey {

class VideoService {
 public:
  enum class Report { filled, notFilled, closed };

  struct Consent {
    bool required = false;
    std::string text;
  };

  virtual ~VideoService() = default;

  virtual bool supported() const = 0;
  virtual void configure(const Consent& consent, const std::string& appId, const std::string& zone,
                         std::function<void(Report)> listener) = 0;
  /// Answered by filled or notFilled, if the service has been configured.
  virtual void request(const std::string& zone) = 0;
  /// Shows the loaded advertisement; answered by closed.
  virtual void show() = 0;
};

class BannerService {
 public:
  enum class Report { loaded, failed };

  virtual ~BannerService() = default;

  virtual void initialise(const std::string& appId, std::function<void(Report)> listener) = 0;
  virtual void create(const std::string& unit) = 0;
  virtual void load() = 0;
  virtual double height() const = 0;
  virtual void moveTo(Point topLeft) = 0;
  virtual void dispose() = 0;
};

}  // namespace latchkey
