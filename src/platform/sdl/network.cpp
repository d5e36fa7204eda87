/*
 * Lists network interfaces and watches for link changes through a netlink socket. The watcher's
 * thread sleeps until that socket or an eventfd has something to read; the destructor writes to
 * the eventfd and joins the thread before it closes either descriptor.
 */
#include "platform/sdl/network.hpp"

#include <ifaddrs.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <csignal>

namespace latchkey::sdl {

std::vector<NetworkInterface> listNetworkInterfaces() {
  std::vector<NetworkInterface> interfaces;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return interfaces;
  // The list has an entry for each address, so an interface with several of them appears several
  // times in the result.
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if ((entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
    interfaces.push_back(
        {.active = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0});
  }
  ::freeifaddrs(list);
  return interfaces;
}

NetworkWatcher::NetworkWatcher(std::function<void()> onChange)
    : reports_(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE)),
      stop_(::eventfd(0, EFD_CLOEXEC)) {
  const sockaddr_nl links{.nl_family = AF_NETLINK, .nl_groups = RTMGRP_LINK};
  // Where this is not allowed, the game still tests the connection whenever it arms a room.
  if (stop_ < 0 || ::bind(reports_, reinterpret_cast<const sockaddr*>(&links), sizeof links) != 0) return;

  thread_ = std::thread([this, onChange = std::move(onChange)] {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);  // Signals are meant to wake the main thread.

    std::array<pollfd, 2> watched{{{reports_, POLLIN, 0}, {stop_, POLLIN, 0}}};
    std::array<char, 4096> report{};
    // Waits without a time limit. A stop ends the loop before another callback, even if a report
    // came with it.
    while (::poll(watched.data(), watched.size(), -1) > 0 && watched[1].revents == 0) {
      ::recv(reports_, report.data(), report.size(), MSG_DONTWAIT);
      onChange();
    }
  });
}

NetworkWatcher::~NetworkWatcher() {
  // Not joinable if the constructor returned before starting the thread.
  if (thread_.joinable()) {
    ::eventfd_write(stop_, 1);
    thread_.join();
  }
  ::close(stop_);
  ::close(reports_);
}

}  // namespace latchkey::sdl
