#include "relations.h"

#include <cmath>

namespace exchanger {

double capacityRate(double flowRate, double specificHeat) { return flowRate * specificHeat; }

double counterFlowEffectiveness(double ntu, double ratio) {
  if (ratio == 1) return ntu / (1 + ntu);
  const double e = std::exp((-ntu) * (1 - ratio));
  return (1 - e) / (1 - e * ratio);
}

double parallelFlowEffectiveness(double ntu, double ratio) {
  return (1 - std::exp((-ntu) * (1 + ratio))) / (1 + ratio);
}

double effectivenessRelation(std::string_view arrangement, double ntu, double ratio) {
  if (arrangement == text::parallel) return parallelFlowEffectiveness(ntu, ratio);
  return counterFlowEffectiveness(ntu, ratio);
}

double counterFlowBalance(double ntu, double ratio, double effectiveness) {
  if (ratio == 1) return (effectiveness * ntu + effectiveness) - ntu;
  const double e = std::exp((-ntu) * (1 - ratio));
  return ((1 - effectiveness * ratio) * e - 1) + effectiveness;
}

double parallelFlowBalance(double ntu, double ratio, double effectiveness) {
  return (1 - (1 + ratio) * effectiveness) - std::exp((-ntu) * (1 + ratio));
}

double temperatureEffectiveness(double temperatureChange, double inletDifference) {
  return temperatureChange / inletDifference;
}

double heatEffectiveness(double heat, double cMin, double inletDifference) {
  return (heat / cMin) / inletDifference;
}

double flowFromBalance(double cpOther, double cpSolved, double flowOther, double otherChange,
                       double solvedChange) {
  return ((cpOther / cpSolved) * flowOther) * (otherChange / solvedChange);
}

double streamHeat(double flowRate, double specificHeat, double temperatureChange) {
  return (flowRate * specificHeat) * temperatureChange;
}

double temperatureEffectiveness(const ExchangerCase& p, std::string_view limitingSide) {
  const double change = limitingSide == text::warm ? p.warmIn - p.warmOut : p.coldOut - p.coldIn;
  return temperatureEffectiveness(change, p.warmIn - p.coldIn);
}

double warmFlowFromBalance(const ExchangerCase& p) {
  return flowFromBalance(p.cpCold, p.cpWarm, p.flowCold, p.coldOut - p.coldIn,
                         p.warmIn - p.warmOut);
}

double coldFlowFromBalance(const ExchangerCase& p) {
  return flowFromBalance(p.cpWarm, p.cpCold, p.flowWarm, p.warmIn - p.warmOut,
                         p.coldOut - p.coldIn);
}

double warmSideHeat(const ExchangerCase& p) {
  return streamHeat(p.flowWarm, p.cpWarm, p.warmIn - p.warmOut);
}

double coldSideHeat(const ExchangerCase& p) {
  return streamHeat(p.flowCold, p.cpCold, p.coldOut - p.coldIn);
}

void assignLimitingSide(ExchangerCase& p, std::string_view solvedStream) {
  const double warmRate = capacityRate(p.flowWarm, p.cpWarm);
  const double coldRate = capacityRate(p.flowCold, p.cpCold);
  const bool warmSolved = solvedStream == text::warm;
  const double givenRate = warmSolved ? coldRate : warmRate;
  const double solvedRate = warmSolved ? warmRate : coldRate;
  const bool givenLimits = givenRate < solvedRate;
  const bool warmLimits = givenLimits != warmSolved;
  p.limitingSide = warmLimits ? text::warm : text::cold;
  p.cMin = warmLimits ? warmRate : coldRate;
  p.cMax = warmLimits ? coldRate : warmRate;
  p.effectiveness = temperatureEffectiveness(p, p.limitingSide);
}

}  // namespace exchanger
