/*
 * Moves commands into the mixer and reports out of it through an inbox and an outbox under one
 * mutex. Submit fills the inbox; Render swaps it into a private list, applies that list and mixes
 * unlocked, then publishes to the outbox. Collect takes from the outbox whatever has gathered
 * since its last call.
 */
#include "platform/audio/mixer_bridge.h"

namespace brimble {

MixerBridge::MixerBridge(int sampleRate, int maxVoices) : sampleRate_(sampleRate), mixer_(sampleRate, maxVoices) {
  const size_t room = static_cast<size_t>(mixer_.maxVoices()) * 2;
  inbox_.reserve(room);
  working_.reserve(room);
  outbox_.positions.reserve(room);
  outbox_.ended.reserve(room);
  outbox_.retired.reserve(room);
}

void MixerBridge::Submit(std::vector<MixerCommand>& commands) {
  if (commands.empty()) return;
  std::lock_guard lock(mutex_);
  if (inbox_.empty()) {
    inbox_.swap(commands);
  } else {
    for (auto& c : commands) inbox_.push_back(std::move(c));
  }
  commands.clear();
}

void MixerBridge::Collect(MixerReports& out) {
  out.ended.clear();
  out.retired.clear();
  std::lock_guard lock(mutex_);
  // Positions are copied, so a second Collect before the next buffer still sees them; ended voices
  // and retired clips are handed over once.
  out.positions = outbox_.positions;
  out.ended.swap(outbox_.ended);
  out.retired.swap(outbox_.retired);
  out.activeVoices = outbox_.activeVoices;
  out.droppedStarts = outbox_.droppedStarts;
  out.renderedFrames = outbox_.renderedFrames;
}

void MixerBridge::Render(std::span<float> out) {
  {
    std::lock_guard lock(mutex_);
    working_.swap(inbox_);
  }
  for (auto& command : working_) {
    mixer_.Apply(command);
    // Apply takes the command by const reference, so the command still holds its clip here. Moving
    // it out keeps the clear below from dropping a last reference on this thread.
    mixer_.Retire(std::move(command.clip));
  }
  working_.clear();

  mixer_.Render(out);
  renderedFrames_ += static_cast<int64_t>(out.size() / Mixer::kChannels);

  std::lock_guard lock(mutex_);
  outbox_.positions.clear();
  mixer_.Report(outbox_.positions, outbox_.ended);
  mixer_.TakeRetiredClips(outbox_.retired);
  outbox_.activeVoices = mixer_.activeVoices();
  outbox_.droppedStarts = mixer_.droppedStarts();
  outbox_.renderedFrames = renderedFrames_;
}

}  // namespace brimble
