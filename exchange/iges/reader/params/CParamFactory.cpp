#include "CParamFactory.h"

#include "CParam_100.h"
#include "CParam_102.h"
#include "CParam_104.h"
#include "CParam_106.h"
#include "CParam_108.h"
#include "CParam_110.h"
#include "CParam_112.h"
#include "CParam_114.h"
#include "CParam_116.h"
#include "CParam_118.h"
#include "CParam_120.h"
#include "CParam_122.h"
#include "CParam_123.h"
#include "CParam_124.h"
#include "CParam_126.h"
#include "CParam_128.h"
#include "CParam_130.h"
#include "CParam_140.h"
#include "CParam_141.h"
#include "CParam_142.h"
#include "CParam_143.h"
#include "CParam_144.h"
#include "CParam_186.h"
#include "CParam_190.h"
#include "CParam_192.h"
#include "CParam_194.h"
#include "CParam_196.h"
#include "CParam_198.h"
#include "CParam_212.h"
#include "CParam_308.h"
#include "CParam_314.h"
#include "CParam_408.h"
#include "CParam_502.h"
#include "CParam_504.h"
#include "CParam_508.h"
#include "CParam_510.h"
#include "CParam_514.h"

std::unique_ptr<CParam_> CreateParameterBlock(int type) {
  switch (type) {
    case 100: return std::make_unique<CParam_100>();
    case 102: return std::make_unique<CParam_102>();
    case 104: return std::make_unique<CParam_104>();
    case 106: return std::make_unique<CParam_106>();
    case 108: return std::make_unique<CParam_108>();
    case 110: return std::make_unique<CParam_110>();
    case 112: return std::make_unique<CParam_112>();
    case 114: return std::make_unique<CParam_114>();
    case 116: return std::make_unique<CParam_116>();
    case 118: return std::make_unique<CParam_118>();
    case 120: return std::make_unique<CParam_120>();
    case 122: return std::make_unique<CParam_122>();
    case 123: return std::make_unique<CParam_123>();
    case 124: return std::make_unique<CParam_124>();
    case 126: return std::make_unique<CParam_126>();
    case 128: return std::make_unique<CParam_128>();
    case 130: return std::make_unique<CParam_130>();
    case 140: return std::make_unique<CParam_140>();
    case 141: return std::make_unique<CParam_141>();
    case 142: return std::make_unique<CParam_142>();
    case 143: return std::make_unique<CParam_143>();
    case 144: return std::make_unique<CParam_144>();
    case 186: return std::make_unique<CParam_186>();
    case 190: return std::make_unique<CParam_190>();
    case 192: return std::make_unique<CParam_192>();
    case 194: return std::make_unique<CParam_194>();
    case 196: return std::make_unique<CParam_196>();
    case 198: return std::make_unique<CParam_198>();
    case 212: return std::make_unique<CParam_212>();
    case 308: return std::make_unique<CParam_308>();
    case 314: return std::make_unique<CParam_314>();
    case 408: return std::make_unique<CParam_408>();
    case 502: return std::make_unique<CParam_502>();
    case 504: return std::make_unique<CParam_504>();
    case 508: return std::make_unique<CParam_508>();
    case 510: return std::make_unique<CParam_510>();
    case 514: return std::make_unique<CParam_514>();
    default: return nullptr;
  }
}
