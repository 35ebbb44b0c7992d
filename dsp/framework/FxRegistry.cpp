/*
 * Maps effect type ids to the code that builds each effect, so callers can create an effect,
 * measure it or list what exists from a string alone. A compile-time table holds one row per id,
 * and each row carries a pointer to a shared factory for its class. A map built from that table on
 * first use points back into its rows, and lookups by id go through it. Creation and size queries
 * both go through findType and then the row's factory. Table, map and factories are function-local
 * statics, so nothing depends on static initialisation order between source files.
 */
#include "FxRegistry.h"

#include "effects/amps/ampAC30TB.h"
#include "effects/amps/ampAD200.h"
#include "effects/amps/ampAD30.h"
#include "effects/amps/ampAcoustic.h"
#include "effects/amps/ampAcoustic360.h"
#include "effects/amps/ampAcousticImg.h"
#include "effects/amps/ampAcousticPro.h"
#include "effects/amps/ampB15.h"
#include "effects/amps/ampBassman.h"
#include "effects/amps/ampBogner.h"
#include "effects/amps/ampDeluxe57.h"
#include "effects/amps/ampDeluxe65.h"
#include "effects/amps/ampDrZ.h"
#include "effects/amps/ampENGL.h"
#include "effects/amps/ampENGLQuib.h"
#include "effects/amps/ampENGLVelst.h"
#include "effects/amps/ampEVH.h"
#include "effects/amps/ampEVHVelst.h"
#include "effects/amps/ampGK700.h"
#include "effects/amps/ampGK800.h"
#include "effects/amps/ampGurusClean.h"
#include "effects/amps/ampGurusCrunch.h"
#include "effects/amps/ampGurusSexy.h"
#include "effects/amps/ampHiwatt103.h"
#include "effects/amps/ampJC120.h"
#include "effects/amps/ampJC120Quib.h"
#include "effects/amps/ampJCM800.h"
#include "effects/amps/ampJCM900.h"
#include "effects/amps/ampLaneyGH50.h"
#include "effects/amps/ampMatchlessDC30.h"
#include "effects/amps/ampPlexi.h"
#include "effects/amps/ampPoweramp.h"
#include "effects/amps/ampRectifier.h"
#include "effects/amps/ampRectifierBrenn.h"
#include "effects/amps/ampRedhead.h"
#include "effects/amps/ampSVT.h"
#include "effects/amps/ampSuperBassman.h"
#include "effects/amps/ampTwin.h"
#include "effects/amps/ampTwinBrenn.h"
#include "effects/designer/CombineFIR.h"
#include "effects/designer/FxRevbRoomSmall.h"
#include "effects/designer/FxRevbZUNT.h"
#include "effects/designer/ToneMatching.h"
#include "effects/designer/fxHumReduction.h"
#include "effects/designer/zuntCab.h"
#include "effects/designer/zuntCabAMCombine.h"
#include "effects/designer/zuntEQ.h"
#include "effects/designer/zuntIRLoader.h"
#include "effects/designer/zuntPeaveyEQ.h"
#include "effects/designer/zuntPoweramp.h"
#include "effects/designer/zuntPowerampCrunch.h"
#include "effects/designer/zuntPowerampGlassy.h"
#include "effects/designer/zuntPowerampMetal.h"
#include "effects/designer/zuntPreamp.h"
#include "effects/designer/zuntPreampCrunch.h"
#include "effects/designer/zuntPreampGlassy.h"
#include "effects/designer/zuntPreampMetal.h"
#include "effects/designer/zuntTonestackReorderParameter.h"
#include "effects/designer/zuntTransformer.h"
#include "effects/delay/FxDelayBasic.h"
#include "effects/delay/FxDelayBrenn.h"
#include "effects/delay/FxDelayDM2.h"
#include "effects/delay/FxDelayDM3.h"
#include "effects/delay/FxDelayEchoFilt.h"
#include "effects/delay/FxDelayEchoTape.h"
#include "effects/delay/FxDelayMono.h"
#include "effects/delay/FxDelayMultiHead.h"
#include "effects/delay/FxDelayRE201.h"
#include "effects/delay/FxDelayReverse.h"
#include "effects/delay/FxPingPongDelay.h"
#include "effects/delay/FxReverseDelay.h"
#include "effects/delay/FxZuntPedalDelayI.h"
#include "effects/delay/FxZuntPedalDelayII.h"
#include "effects/delay/fxDelayEchoplex.h"
#include "effects/delay/fxDelayMemoryMan.h"
#include "effects/distortion/fxPSA1.h"
#include "effects/distortion/fxSansamp.h"
#include "effects/distortion/fxZuntDistEQ.h"
#include "effects/distortion/fxZuntDistFilter.h"
#include "effects/distortion/fxZuntDistGEQ.h"
#include "effects/distortion/fxZuntDistPostDist.h"
#include "effects/distortion/fxZuntDistPower.h"
#include "effects/distortion/fxZuntDistPreDist.h"
#include "effects/drive/FourKnobDrive.h"
#include "effects/drive/FxBooster.h"
#include "effects/drive/FxBoosterBasic.h"
#include "effects/drive/FxBoosterTreble.h"
#include "effects/drive/FxDsOne.h"
#include "effects/drive/FxMetalZoneMT2.h"
#include "effects/drive/FxProCoRat.h"
#include "effects/drive/FxTS9.h"
#include "effects/drive/FxTrebleBooster.h"
#include "effects/drive/fxBKTubeDriver.h"
#include "effects/drive/fxBassBigMuff.h"
#include "effects/drive/fxBassOverdrive.h"
#include "effects/drive/fxBigMuff.h"
#include "effects/drive/fxBrassMaster.h"
#include "effects/drive/fxDistortionBasic.h"
#include "effects/drive/fxDistortionOCD.h"
#include "effects/drive/fxDistortionVelst.h"
#include "effects/drive/fxFulltoneOCD.h"
#include "effects/drive/fxFuzz.h"
#include "effects/drive/fxFuzzBasic.h"
#include "effects/drive/fxHarmonixBigMuff.h"
#include "effects/drive/fxKlonCentaur.h"
#include "effects/drive/fxOverdrive.h"
#include "effects/drive/fxOverdrivePro.h"
#include "effects/drive/fxOverdriveQuib.h"
#include "effects/drive/fxRMAxis.h"
#include "effects/drive/fxRMOctavia.h"
#include "effects/drive/fxRMOctaviaClassic.h"
#include "effects/drive/fxRMPage1Classic.h"
#include "effects/drive/fxRMSpitfire.h"
#include "effects/drive/fxRMVoodoo1.h"
#include "effects/drive/fxRMVoodooAxe.h"
#include "effects/drive/fxRMVoodooBlues.h"
#include "effects/drive/fxShredMaster.h"
#include "effects/drive/fxSparkBooster.h"
#include "effects/drive/fxVoxV810ValveTone.h"
#include "effects/drive/fxZvexFuzzFactory.h"
#include "effects/dynamics/FxBassComp.h"
#include "effects/dynamics/FxBlueComp.h"
#include "effects/dynamics/FxBlueCompLive.h"
#include "effects/dynamics/FxComp.h"
#include "effects/dynamics/FxCompRack.h"
#include "effects/dynamics/FxLA2ACompPedal.h"
#include "effects/dynamics/FxNoiseFilter.h"
#include "effects/dynamics/FxNoiseFilterBasic.h"
#include "effects/dynamics/FxRedComp.h"
#include "effects/dynamics/fxBBEOpticalComp.h"
#include "effects/dynamics/fxCompressor.h"
#include "effects/dynamics/fxHumReduct.h"
#include "effects/dynamics/fxISPDecimatorG.h"
#include "effects/dynamics/fxKeeleyComp.h"
#include "effects/dynamics/fxLA2AComp.h"
#include "effects/dynamics/fxNoisegate.h"
#include "effects/dynamics/fxNoisegateBasic.h"
#include "effects/dynamics/fxNoisegateVelst.h"
#include "effects/dynamics/fxThreeBandComp.h"
#include "effects/eq/FxEQ10.h"
#include "effects/eq/FxEQ4.h"
#include "effects/eq/FxEQ6.h"
#include "effects/eq/FxHpfPro.h"
#include "effects/eq/FxPostEQ.h"
#include "effects/eq/FxPreEQ.h"
#include "effects/eq/fxAcousticEQ.h"
#include "effects/eq/fxEQAttack.h"
#include "effects/eq/fxGraphicalEQ7.h"
#include "effects/eq/fxManleyPultecEQ.h"
#include "effects/eq/fxPQ4Quib.h"
#include "effects/filter/FxAutoWah.h"
#include "effects/filter/FxBassOctave.h"
#include "effects/filter/FxCryWah.h"
#include "effects/filter/FxCryWahLive.h"
#include "effects/filter/FxMuTron.h"
#include "effects/filter/FxMuTronIII.h"
#include "effects/filter/FxOctave.h"
#include "effects/filter/FxQtron.h"
#include "effects/mastering/fxDithering.h"
#include "effects/mastering/fxLinearPhaseEQ.h"
#include "effects/mastering/fxMultiComp.h"
#include "effects/mastering/fxReverbMS.h"
#include "effects/modulation/FxBassStereoChorus.h"
#include "effects/modulation/FxChorusAnalog.h"
#include "effects/modulation/FxChorusBrenn.h"
#include "effects/modulation/FxChorusCloner.h"
#include "effects/modulation/FxChorusPro.h"
#include "effects/modulation/FxChorusStereo.h"
#include "effects/modulation/FxChorusStereoPro.h"
#include "effects/modulation/FxDemeterTremulatorTremolo.h"
#include "effects/modulation/FxFlanger.h"
#include "effects/modulation/FxFlangerPro.h"
#include "effects/modulation/FxFlangerStereo.h"
#include "effects/modulation/FxLeslie.h"
#include "effects/modulation/FxMicroVibe.h"
#include "effects/modulation/FxMoogRingModulator.h"
#include "effects/modulation/FxOrangePhaser.h"
#include "effects/modulation/FxPanner.h"
#include "effects/modulation/FxPhaser.h"
#include "effects/modulation/FxPhaserPro.h"
#include "effects/modulation/FxSmallCloneChorus.h"
#include "effects/modulation/FxStereoChorusRack.h"
#include "effects/modulation/FxTremolo.h"
#include "effects/modulation/FxTremoloStereo.h"
#include "effects/modulation/FxTremoloTremulator.h"
#include "effects/modulation/FxUniVibe.h"
#include "effects/modulation/FxUnivoxUniVibe.h"
#include "effects/modulation/FxVibrato.h"
#include "effects/modulation/FxVoodooMicroVibe.h"
#include "effects/modulation/fxBossCE1Chorus.h"
#include "effects/modulation/fxEVH117Flanger.h"
#include "effects/modulation/fxMoogMF103Phaser.h"
#include "effects/modulation/fxMutronPhaserII.h"
#include "effects/pitch/FxOctaver.h"
#include "effects/pitch/fxDigitechWhammy.h"
#include "effects/pitch/fxPOG2PolyOctaver.h"
#include "effects/pitch/fxWhammy.h"
#include "effects/reverb/Fx63Spring.h"
#include "effects/reverb/FxDigitalReverb.h"
#include "effects/reverb/FxFreeverb.h"
#include "effects/reverb/FxRevbAcoustic.h"
#include "effects/reverb/FxRevbRoom.h"
#include "effects/reverb/FxReverbProRack.h"
#include "effects/reverb/fxAmbientReverb.h"
#include "effects/reverb/fxFreeverbSpring.h"
#include "effects/reverb/fxRCM2RDualSpring.h"
#include "effects/stereo/fxClassicEnhancer.h"
#include "effects/stereo/fxStereoImaging.h"
#include "effects/utility/FxVolume.h"
#include "effects/utility/fxDummy.h"
#include "effects/utility/fxMixer.h"
#include "effects/utility/fxSplitter.h"

#include <map>
#include <type_traits>

namespace DSPLib
{
namespace
{
    // Short name for the marker a row uses when its class has no fixed parameter count. It
    // switches off the compile-time check in factory(), and it is also stored in the row as the
    // count, so code that reads a row's count can meet this marker instead of a real number. The
    // "zunt.tonestack" row uses it.
    constexpr int kVaries = FxTypeInfo::kVariableParameterCount;

    // Primary template, chosen when T has no usable kNumParameters. The unnamed second parameter
    // defaults to void, which is the slot the specialisation below tries to match. Being false
    // here lets factory() skip the comparison instead of failing to compile on a class without
    // that member.
    template <typename T, typename = void>
    struct DeclaresParameterCount : std::false_type
    {
    };
    // Chosen when T::kNumParameters is a valid expression: void_t then yields void, which matches
    // the default argument of the primary template and makes this more specialised version win. If
    // the member does not exist, substitution fails silently and the primary template stays in
    // force. Only the presence of the name is tested here; its value is compared in factory().
    template <typename T>
    struct DeclaresParameterCount<T, std::void_t<decltype (T::kNumParameters)>> : std::true_type
    {
    };

    /** The factory of class T, whose row declares N parameters: the class's own table must agree,
        checked here at compile time so that the registry and the class cannot drift apart. */
    template <typename T, int N>
    IFxFactory* factory()
    {
        // This has to be if constexpr rather than a plain if: when the condition is false the
        // branch is discarded for that T, so T::kNumParameters is never looked up in a class that
        // lacks it. For example, built<ampTwin, 5> compiles if ampTwin declares no kNumParameters
        // or declares it as 5, and stops the build if it declares 6. A class without the member
        // gets no check, so its row's count must be kept right by hand. The int cast lets the
        // member be an enumerator as well as an integer constant.
        if constexpr (N != kVaries && DeclaresParameterCount<T>::value)
            static_assert (int (T::kNumParameters) == N, "the registry row and the class's parameter table disagree");
        // One instance exists per pair of T and N, not per row. The four fxDummy rows with 64
        // parameters therefore share a single factory, as do the FourKnobDrive rows with 4.
        // Sharing is harmless because FxFactory has no data members and create() makes a new
        // object on each call. The static keeps ownership, so nobody may delete the returned
        // pointer.
        static FxFactory<T> instance;
        return &instance;
    }

    /** The row of an id whose class T is part of this build. */
    template <typename T, int N>
    FxTypeInfo built (const char* id, const char* className, int channelMode)
    {
        // The braces fill FxTypeInfo by position, so reordering its fields means changing this
        // line too. Naming factory<T, N> here is what instantiates the parameter count check for
        // the row. The class name and channel mode are plain run-time values that nothing compares
        // with T: the "Axis" row carries the text "fxAxis" while its factory makes a
        // FourKnobDrive. Use the factory, not the text, to learn which class an id really creates.
        return { id, className, N, channelMode, factory<T, N>() };
    }

    // One row per type id. Two ids may name one class. A class joins the build by turning its rows
    // into built<TheClass, count> (id, class name, channel mode).
    const std::vector<FxTypeInfo>& typeTable()
    {
        // The rows are built once, on the first call, and the vector is const afterwards, so it
        // never reallocates and the address of a row stays fixed. factoryMap() and the callers of
        // findType rely on that, since they hold pointers to rows. Building the table creates
        // factories only; no effect is constructed until create() runs. Row order matters to
        // readers of getTypeTable() but not to lookups, as long as the ids are distinct. Each T
        // must be a complete type here because its factory uses new and sizeof, hence the effect
        // headers above.
        static const std::vector<FxTypeInfo> table {
            // id, class, parameter count, channel mode, factory
            built<fxDummy, 64> ("Dummy", "fxDummy", 1),
            built<fxDummy, 64> ("zunt.filter", "fxDummy", 1),
            built<fxDummy, 64> ("zunt.postdistortion", "fxDummy", 1),
            built<fxDummy, 64> ("zunt.predistortion", "fxDummy", 1),
            built<FxVolume, 1> ("LIVE.Volume", "FxVolume", 1),
            built<fxSplitter, 4> ("LIVE.Splitter", "fxSplitter", 2),
            built<fxMixer, 6> ("LIVE.Mixer", "fxMixer", 2),
            built<fxNoisegate, 3> ("Noisegate", "fxNoisegate", 1),
            built<fxNoisegate, 3> ("zunt.noisegate", "fxNoisegate", 1),
            built<zuntPreamp, 24> ("zunt.preamp", "zuntPreamp", 1),
            built<zuntEQ, 34> ("zunt.eq", "zuntEQ", 1),
            built<zuntPeaveyEQ, 9> ("zunt.peaveyeq", "zuntPeaveyEQ", 1),
            built<zuntPoweramp, 15> ("zunt.poweramp", "zuntPoweramp", 1),
            built<zuntTonestackReorderParameter, kVaries> ("zunt.tonestack", "zuntTonestackReorderParameter", 1),
            built<zuntTransformer, 9> ("zunt.transformer", "zuntTransformer", 1),
            built<zuntCab, 6> ("zunt.cab", "zuntCab", 1),
            built<zuntPreampGlassy, 11> ("zunt.glassypreamp", "zuntPreampGlassy", 1),
            built<zuntPowerampGlassy, 10> ("zunt.glassypoweramp", "zuntPowerampGlassy", 1),
            built<zuntPreampCrunch, 17> ("zunt.crunchpreamp", "zuntPreampCrunch", 1),
            built<zuntPowerampCrunch, 13> ("zunt.crunchpoweramp", "zuntPowerampCrunch", 1),
            built<zuntPreampMetal, 12> ("zunt.metalpreamp", "zuntPreampMetal", 1),
            built<zuntPowerampMetal, 11> ("zunt.metalpoweramp", "zuntPowerampMetal", 1),
            built<FxRevbRoomSmall, 5> ("zunt.roomControl", "FxRevbRoomSmall", 1),
            built<FxRevbZUNT, 5> ("zunt.roomControlDesktop", "FxRevbZUNT", 2),
            built<fxHumReduction, 2> ("zunt.humReduction", "fxHumReduction", 1),
            built<ToneMatching, 9> ("zunt.toneMatching", "ToneMatching", 2),
            built<zuntIRLoader, 8> ("zunt.IRLoader", "zuntIRLoader", 2),
            built<CombineFIR, 0> ("zunt.combineFIR", "CombineFIR", 1),
            built<zuntCabAMCombine, 19> ("zunt.CabAMCombine", "zuntCabAMCombine", 1),
            built<ampAcoustic, 5> ("Acoustic", "ampAcoustic", 1),
            built<ampPoweramp, 5> ("PowerAmp", "ampPoweramp", 1),
            built<ampJC120, 5> ("RolandJC120", "ampJC120", 1),
            built<ampTwin, 5> ("Twin", "ampTwin", 1),
            built<ampDeluxe57, 4> ("Deluxe57", "ampDeluxe57", 1),
            built<ampDeluxe65, 4> ("Deluxe65", "ampDeluxe65", 1),
            built<ampBassman, 6> ("Bassman", "ampBassman", 1),
            built<ampAC30TB, 6> ("AC Boost", "ampAC30TB", 1),
            built<ampPlexi, 6> ("Plexi", "ampPlexi", 1),
            built<ampJCM800, 7> ("JCM800", "ampJCM800", 1),
            built<ampJCM900, 6> ("JCM900", "ampJCM900", 1),
            built<ampAD30, 6> ("OrangeAD30", "ampAD30", 1),
            built<ampBogner, 7> ("Bogner", "ampBogner", 1),
            built<ampRectifier, 7> ("Rectifier", "ampRectifier", 1),
            built<ampEVH, 7> ("EVH", "ampEVH", 1),
            built<ampRedhead, 8> ("RedHead", "ampRedhead", 1),
            built<ampSVT, 8> ("SVT", "ampSVT", 1),
            built<ampB15, 4> ("B15", "ampB15", 1),
            built<ampGK800, 8> ("GK800", "ampGK800", 1),
            built<ampMatchlessDC30, 5> ("MatchlessDC30", "ampMatchlessDC30", 1),
            built<ampDrZ, 3> ("DrZ", "ampDrZ", 1),
            built<ampENGL, 6> ("ENGL", "ampENGL", 1),
            built<ampLaneyGH50, 7> ("LaneyGH50", "ampLaneyGH50", 1),
            built<ampHiwatt103, 7> ("Hiwatt103", "ampHiwatt103", 1),
            built<ampENGLQuib, 7> ("ENGLQuib", "ampENGLQuib", 1),
            built<ampJC120Quib, 5> ("JC120Quib", "ampJC120Quib", 1),
            built<ampEVHVelst, 7> ("EvhVelst", "ampEVHVelst", 1),
            built<ampENGLVelst, 6> ("ENGLVelst", "ampENGLVelst", 1),
            built<ampTwinBrenn, 6> ("TwinBrenn", "ampTwinBrenn", 1),
            built<ampRectifierBrenn, 8> ("RectifierBrenn", "ampRectifierBrenn", 1),
            built<ampAD200, 5> ("OrangeAD200", "ampAD200", 1),
            built<ampGK700, 7> ("GK700RBII", "ampGK700", 1),
            built<ampSuperBassman, 7> ("SuperBassman", "ampSuperBassman", 1),
            built<ampAcoustic360, 7> ("Acoustic360", "ampAcoustic360", 1),
            built<ampGurusSexy, 7> ("SexyChannel", "ampGurusSexy", 1),
            built<ampGurusCrunch, 7> ("CrunchChannel", "ampGurusCrunch", 1),
            built<ampGurusClean, 8> ("LeadChannel", "ampGurusClean", 1),
            built<ampAcousticPro, 6> ("AcousticPro", "ampAcousticPro", 1),
            built<ampAcousticImg, 7> ("AcousticImg", "ampAcousticImg", 1),
            built<FourKnobDrive, 4> ("DistortionTS9", "fxDistortionTS9", 1),
            built<fxFuzz, 2> ("Fuzz", "fxFuzz", 1),
            built<fxOverdrive, 3> ("Overdrive", "fxOverdrive", 1),
            built<FxBooster, 1> ("Booster", "FxBooster", 1),
            built<FxProCoRat, 3> ("ProCoRat", "FxProCoRat", 1),
            built<FxMetalZoneMT2, 6> ("MetalZoneMT2", "FxMetalZoneMT2", 1),
            built<fxSansamp, 6> ("Sansamp", "fxSansamp", 1),
            built<fxBassBigMuff, 3> ("BassBigMuff", "fxBassBigMuff", 1),
            built<fxBrassMaster, 3> ("MaestroBassmaster", "fxBrassMaster", 1),
            built<fxOverdriveQuib, 3> ("OverdriveQuib", "fxOverdriveQuib", 1),
            built<fxDistortionVelst, 3> ("DistortionVelst", "fxDistortionVelst", 1),
            built<FourKnobDrive, 4> ("Axis", "fxAxis", 1),
            built<FourKnobDrive, 4> ("Octavia", "fxOctavia", 1),
            built<FourKnobDrive, 4> ("SpitfireX", "fxSpitfireX", 1),
            built<FourKnobDrive, 4> ("Spitfire", "fxSpitfire", 1),
            built<FourKnobDrive, 4> ("VisionOctavia", "fxOctaviaVision", 1),
            built<FourKnobDrive, 4> ("VoodooAxe", "fxVoodooAxe", 1),
            built<FourKnobDrive, 4> ("VoodooBlues", "fxVoodooBlues", 1),
            built<FourKnobDrive, 4> ("Voodoo1", "fxVoodoo1", 1),
            built<FxBoosterTreble, 1> ("TrebleBooster", "FxBoosterTreble", 1),
            built<fxBigMuff, 3> ("GuitarMuff", "fxBigMuff", 1),
            built<fxDistortionOCD, 4> ("SABdriver", "fxDistortionOCD", 1),
            built<FxBoosterBasic, 4> ("LIVE.Booster", "FxBoosterBasic", 1),
            built<FxTrebleBooster, 1> ("LIVE.TrebleBooster", "FxTrebleBooster", 1),
            built<fxFuzzBasic, 2> ("LIVE.Fuzz", "fxFuzzBasic", 1),
            built<fxDistortionBasic, 7> ("LIVE.Distortion", "fxDistortionBasic", 1),
            built<FxDsOne, 3> ("LIVE.DsOne", "FxDsOne", 1),
            built<FxTS9, 3> ("LIVE.TS9", "FxTS9", 1),
            built<fxOverdrivePro, 5> ("LIVE.OverdrivePro", "fxOverdrivePro", 1),
            built<fxBassOverdrive, 5> ("LIVE.BassOverdrive", "fxBassOverdrive", 1),
            built<fxFulltoneOCD, 4> ("LIVE.FulltoneOCD", "fxFulltoneOCD", 1),
            built<fxHarmonixBigMuff, 3> ("LIVE.HarmonixBigMuff", "fxHarmonixBigMuff", 1),
            built<fxKlonCentaur, 3> ("LIVE.KlonCentaur", "fxKlonCentaur", 1),
            built<fxSparkBooster, 5> ("LIVE.SparkBooster", "fxSparkBooster", 1),
            built<fxVoxV810ValveTone, 3> ("LIVE.VoxV810", "fxVoxV810ValveTone", 1),
            built<fxBKTubeDriver, 4> ("LIVE.BKTubeDriver", "fxBKTubeDriver", 1),
            built<fxShredMaster, 5> ("LIVE.ShredMaster", "fxShredMaster", 1),
            built<fxZvexFuzzFactory, 5> ("LIVE.FuzzFactory", "fxZvexFuzzFactory", 1),
            built<fxPSA1, 11> ("LIVE.PSA1", "fxPSA1", 1),
            built<fxRMAxis, 2> ("LIVE.Axis", "fxRMAxis", 1),
            built<fxRMOctavia, 2> ("LIVE.Octavia", "fxRMOctavia", 1),
            built<fxRMSpitfire, 2> ("LIVE.Spitfire", "fxRMSpitfire", 1),
            built<fxRMVoodoo1, 3> ("LIVE.Voodoo1", "fxRMVoodoo1", 1),
            built<fxRMVoodooAxe, 3> ("LIVE.VoodooAxe", "fxRMVoodooAxe", 1),
            built<fxRMVoodooBlues, 3> ("LIVE.VoodooBlues", "fxRMVoodooBlues", 1),
            built<fxRMOctaviaClassic, 3> ("LIVE.OctaviaClassic", "fxRMOctaviaClassic", 1),
            built<fxRMPage1Classic, 3> ("LIVE.Page1Classic", "fxRMPage1Classic", 1),
            built<fxZuntDistEQ, 10> ("ZD.EQ", "fxZuntDistEQ", 1),
            built<fxZuntDistFilter, 10> ("ZD.Filter", "fxZuntDistFilter", 1),
            built<fxZuntDistPreDist, 13> ("ZD.PreDist", "fxZuntDistPreDist", 1),
            built<fxZuntDistPostDist, 13> ("ZD.PostDist", "fxZuntDistPostDist", 1),
            built<fxZuntDistPower, 6> ("ZD.Power", "fxZuntDistPower", 1),
            built<fxZuntDistGEQ, 34> ("ZD.GEQ", "fxZuntDistGEQ", 1),
            built<FxZuntPedalDelayI, 32> ("ZPDelay.DelayI", "FxZuntPedalDelayI", 2),
            built<FxZuntPedalDelayII, 10> ("ZPDelay.DelayII", "FxZuntPedalDelayII", 1),
            built<FxChorusCloner, 2> ("Cloner", "FxChorusCloner", 2),
            built<FxTremoloTremulator, 3> ("Tremolator", "FxTremoloTremulator", 1),
            built<FxMicroVibe, 4> ("MiniVibe", "FxMicroVibe", 1),
            built<FxChorusAnalog, 4> ("ChorusAnalog", "FxChorusAnalog", 2),
            built<FxTremolo, 3> ("Tremolo", "FxTremolo", 1),
            built<FxFlanger, 3> ("Flanger", "FxFlanger", 2),
            built<FxPhaser, 4> ("Phaser", "FxPhaser", 1),
            built<FxVibrato, 3> ("Vibrato01", "FxVibrato", 1),
            built<FxLeslie, 4> ("Leslie01", "FxLeslie", 1),
            built<FxAutoWah, 5> ("AutoWah01", "FxAutoWah", 1),
            built<FxCryWah, 1> ("CryWah", "FxCryWah", 1),
            built<FxQtron, 6> ("QTron", "FxQtron", 1),
            built<FxMuTron, 5> ("MuTron", "FxMuTron", 1),
            built<FxUniVibe, 5> ("UniVibe", "FxUniVibe", 1),
            built<FxOctave, 3> ("Octave", "FxOctave", 1),
            built<FxChorusBrenn, 4> ("ChorusBrenn", "FxChorusBrenn", 2),
            built<fxWhammy, 6> ("Whammy", "fxWhammy", 1),
            built<FxBassOctave, 3> ("BassOctaveEBS", "FxBassOctave", 1),
            built<FxCryWahLive, 1> ("LIVE.CryWah", "FxCryWahLive", 1),
            built<FxTremoloStereo, 4> ("LIVE.TremoloStereo", "FxTremoloStereo", 2),
            built<FxChorusStereo, 5> ("LIVE.ChorusStereo", "FxChorusStereo", 2),
            built<FxChorusPro, 8> ("LIVE.ChorusPro", "FxChorusPro", 2),
            built<FxChorusStereoPro, 11> ("LIVE.ChorusStereoPro", "FxChorusStereoPro", 2),
            built<FxStereoChorusRack, 21> ("LIVE.StereoChorusRack", "FxStereoChorusRack", 2),
            built<FxOctaver, 3> ("LIVE.Octaver", "FxOctaver", 1),
            built<FxOrangePhaser, 2> ("LIVE.OrangePhaser", "FxOrangePhaser", 2),
            built<FxPhaserPro, 4> ("LIVE.PhaserPro", "FxPhaserPro", 2),
            built<FxFlangerStereo, 3> ("LIVE.Flanger", "FxFlangerStereo", 2),
            built<FxFlangerPro, 5> ("LIVE.FlangerPro", "FxFlangerPro", 2),
            built<FxPanner, 4> ("LIVE.StereoPanner", "FxPanner", 2),
            built<FxBassStereoChorus, 21> ("LIVE.BassStereoChorus", "FxBassStereoChorus", 2),
            built<FxMuTronIII, 5> ("LIVE.MuTronIII", "FxMuTronIII", 1),
            built<FxDemeterTremulatorTremolo, 3> ("LIVE.Tremulator", "FxDemeterTremulatorTremolo", 1),
            built<FxSmallCloneChorus, 2> ("LIVE.SmallClone", "FxSmallCloneChorus", 2),
            built<FxUnivoxUniVibe, 3> ("LIVE.UniVibe", "FxUnivoxUniVibe", 2),
            built<FxVoodooMicroVibe, 4> ("LIVE.MicroVibe", "FxVoodooMicroVibe", 1),
            built<FxMoogRingModulator, 7> ("LIVE.MoogRingModulator", "FxMoogRingModulator", 1),
            built<fxMutronPhaserII, 3> ("LIVE.MutronPhaserII", "fxMutronPhaserII", 1),
            built<fxDigitechWhammy, 4> ("LIVE.DigitechWhammy", "fxDigitechWhammy", 1),
            built<fxPOG2PolyOctaver, 10> ("LIVE.POG2PolyOctaver", "fxPOG2PolyOctaver", 1),
            built<fxBossCE1Chorus, 5> ("LIVE.CE1", "fxBossCE1Chorus", 2),
            built<fxEVH117Flanger, 4> ("LIVE.EVH117", "fxEVH117Flanger", 1),
            built<fxMoogMF103Phaser, 8> ("LIVE.MoogMF103Phaser", "fxMoogMF103Phaser", 1),
            built<FxDelayDM2, 4> ("VintageDelay", "FxDelayDM2", 1),
            built<FxDelayMono, 5> ("DelayMono", "FxDelayMono", 1),
            built<FxDelayEchoFilt, 5> ("DelayEchoFilt", "FxDelayEchoFilt", 1),
            built<FxDelayReverse, 5> ("DelayReverse", "FxDelayReverse", 1),
            built<FxDelayRE201, 5> ("DelayRe201", "FxDelayRE201", 1),
            built<FxDelayMultiHead, 5> ("DelayMultiHead", "FxDelayMultiHead", 1),
            built<FxDelayBrenn, 5> ("DelayBrenn", "FxDelayBrenn", 1),
            built<FxFreeverb, 4> ("FreeVerb", "FxFreeverb", 2),
            built<fxFreeverbSpring, 4> ("SpringReverb", "fxFreeverbSpring", 2),
            built<FxRevbRoom, 5> ("RevbRoom", "FxRevbRoom", 1),
            built<FxRevbAcoustic, 3> ("AcousticReverb", "FxRevbAcoustic", 2),
            built<FxDelayBasic, 5> ("LIVE.Delay", "FxDelayBasic", 1),
            built<FxDelayEchoTape, 14> ("LIVE.DelayEchoTape", "FxDelayEchoTape", 2),
            built<FxDigitalReverb, 4> ("LIVE.DigitalReverb", "FxDigitalReverb", 2),
            built<Fx63Spring, 3> ("LIVE.63Spring", "Fx63Spring", 2),
            built<FxReverbProRack, 15> ("LIVE.ReverbProRack", "FxReverbProRack", 2),
            built<FxDelayDM3, 4> ("LIVE.DelayDM3", "FxDelayDM3", 1),
            built<FxReverseDelay, 5> ("LIVE.ReverseDelay", "FxReverseDelay", 1),
            built<fxDelayMemoryMan, 7> ("LIVE.MemoryMan", "fxDelayMemoryMan", 1),
            built<FxPingPongDelay, 5> ("LIVE.PingPongDelay", "FxPingPongDelay", 2),
            built<fxAmbientReverb, 4> ("LIVE.AmbientReverb", "fxAmbientReverb", 1),
            built<fxDelayEchoplex, 8> ("LIVE.Echoplex", "fxDelayEchoplex", 2),
            built<fxRCM2RDualSpring, 13> ("LIVE.DualSpring", "fxRCM2RDualSpring", 2),
            built<fxCompressor, 2> ("Compressor", "fxCompressor", 1),
            built<FxLA2AComp, 3> ("LA2AComp", "FxLA2AComp", 1),
            built<FxBlueComp, 4> ("BlueComp", "FxBlueComp", 1),
            built<fxEQAttack, 3> ("AttackEQ", "fxEQAttack", 1),
            built<FxNoiseFilter, 1> ("NoiseFilter", "FxNoiseFilter", 1),
            built<fxNoisegateVelst, 3> ("NoisegateVelst", "fxNoisegateVelst", 1),
            built<fxGraphicalEQ7, 5> ("GraphicalEQ7", "fxGraphicalEQ7", 1),
            built<fxPQ4Quib, 7> ("PQ4Quib", "fxPQ4Quib", 1),
            built<FxHpfPro, 2> ("HPFPRObass", "FxHpfPro", 1),
            built<fxAcousticEQ, 7> ("AcousticEQ", "fxAcousticEQ", 1),
            built<FxPreEQ, 4> ("PreEQ", "FxPreEQ", 1),
            built<FxPostEQ, 4> ("PostEQ", "FxPostEQ", 1),
            built<fxMultiComp, 39> ("mastering.multiComp", "fxMultiComp", 1),
            built<fxStereoImaging, 8> ("mastering.stereoImaging", "fxStereoImaging", 2),
            built<fxLinearPhaseEQ, 40> ("mastering.linearPhaseEQ", "fxLinearPhaseEQ", 1),
            built<fxDithering, 13> ("mastering.Dithering", "fxDithering", 1),
            built<fxReverbMS, 14> ("mastering.Reverb", "fxReverbMS", 1),
            built<fxNoisegateBasic, 4> ("LIVE.NoiseGate", "fxNoisegateBasic", 1),
            built<FxEQ6, 7> ("LIVE.EQ6", "FxEQ6", 1),
            built<FxEQ4, 4> ("LIVE.EQ4", "FxEQ4", 1),
            built<FxEQ10, 13> ("LIVE.EQ10", "FxEQ10", 1),
            built<FxComp, 5> ("LIVE.Compressor", "FxComp", 1),
            built<FxRedComp, 2> ("LIVE.RedComp", "FxRedComp", 1),
            built<FxBlueCompLive, 4> ("LIVE.BlueComp", "FxBlueCompLive", 1),
            built<FxCompRack, 7> ("LIVE.CompRack", "FxCompRack", 1),
            built<fxThreeBandComp, 18> ("LIVE.ThreeBandComp", "fxThreeBandComp", 1),
            built<FxBassComp, 6> ("LIVE.BassComp", "FxBassComp", 1),
            built<fxHumReduct, 2> ("LIVE.HumReduct", "fxHumReduct", 1),
            built<fxClassicEnhancer, 5> ("LIVE.ClassicEnhancer", "fxClassicEnhancer", 2),
            built<fxISPDecimatorG, 1> ("LIVE.ISPDecimator", "fxISPDecimatorG", 1),
            built<FxNoiseFilterBasic, 1> ("LIVE.NoiseFilter", "FxNoiseFilterBasic", 1),
            built<fxKeeleyComp, 4> ("LIVE.KeeleyComp", "fxKeeleyComp", 1),
            built<fxBBEOpticalComp, 3> ("LIVE.BBEOpticalComp", "fxBBEOpticalComp", 1),
            built<fxLA2AComp, 4> ("LIVE.LA2A", "fxLA2AComp", 1),
            built<fxManleyPultecEQ, 17> ("LIVE.ManleyEQ", "fxManleyPultecEQ", 2),
        };
        // Returned by reference on purpose: a copy of the vector would have rows at other
        // addresses, and pointers taken into that copy would dangle once it was gone.
        return table;
    }

    using FactoryMap = std::map<std::string, const FxTypeInfo*>;

    // Built on first use; C++ guarantees one thread builds it while others wait.
    const FactoryMap& factoryMap()
    {
        // The lambda is called on the spot, which lets the map be filled in a loop and still be
        // const from then on. Since nothing changes it after that, several threads can look up ids
        // at once without a lock. Its initialiser calls typeTable(), so the table is finished
        // before the map is and, statics being destroyed in reverse order, outlives it at process
        // exit.
        static const FactoryMap map = [] {
            FactoryMap m;
            // The row must be taken by reference. With a plain auto, &row would be the address of
            // a loop variable and every entry would dangle as soon as the loop moved on. Assigning
            // through m[row.id] means that if two rows had the same id, the later one would
            // silently replace the earlier one in lookups, while both would still show up in
            // getTypeTable(). Give every new row an id of its own.
            for (const auto& row : typeTable())
                m[row.id] = &row;
            // Returning the local map by value is fine for the stored pointers, because they refer
            // to rows in the static table and not to anything inside m.
            return m;
        }();
        // Later calls come straight here after a check that the static is ready, so calling this
        // for every lookup costs little.
        return map;
    }
} // namespace

// Builds the table and the map ahead of time, so that the first lookup does not pay for their
// allocations. Calling it is optional for correctness, because each lookup reaches the map through
// the same function and would build it on demand. Calling it again does nothing more. It is worth
// doing at startup if the first lookup could otherwise happen on a thread that must not stall.
void FxRegistry::registerAll()
{
    // The result is dropped deliberately; only the side effect of the first call matters, and it
    // builds typeTable() along the way.
    factoryMap();
}

// Looks up a row by its exact id, with case and prefix counting: "Axis" finds the FourKnobDrive
// row with 4 parameters, while "LIVE.Axis" finds fxRMAxis with 2. An id that is not in the table
// gives null, so check the result before using it. The row belongs to the static table; callers
// may keep the pointer while the process runs but must not delete it.
const FxTypeInfo* FxRegistry::findType (const std::string& id)
{
    // Bound as a reference, since a plain auto would copy the whole map on each lookup.
    const auto& map = factoryMap();
    // find leaves the map untouched when the id is missing. The indexing operator would insert an
    // empty entry instead, and it does not compile on a const map.
    const auto it = map.find (id);
    // The comparison with end() has to come first, because dereferencing the end iterator is
    // undefined behaviour.
    return it != map.end() ? it->second : nullptr;
}

// Makes a new effect for the id, or returns null when the id is unknown. For "Twin" the path is
// findType, then the row's FxFactory<ampTwin>, then new ampTwin(), handed back as an IFxCommon
// pointer. Each call gives a separate object that the caller has to delete; the registry keeps no
// record of it. The call allocates memory and runs the effect's constructor, so its cost depends
// on the class.
IFxCommon* FxRegistry::createFx (const std::string& id)
{
    // The search goes through findType so that creation, size queries and direct lookups agree on
    // which row an id means.
    const FxTypeInfo* type = findType (id);
    // The tests run left to right, so factory is read only once type is known to be non-null. Rows
    // made by built() always have a factory; the second test covers a row that is entered in the
    // table without one, whose id is then known to findType but yields null here.
    return type != nullptr && type->factory != nullptr ? type->factory->create() : nullptr;
}

// Reports the size of the effect object without constructing one. It is sizeof the class, so
// memory that an effect allocates for itself, such as buffers on the heap, is not included. Ids
// that share a class give the same number: "Octavia" and "Spitfire" both report the size of
// FourKnobDrive.
size_t FxRegistry::getFxSize (const std::string& id)
{
    // A local copy of the pointer avoids searching the map twice, once for the test and once for
    // the call.
    const FxTypeInfo* type = findType (id);
    // Zero can only mean an unknown id or a row without a factory, because sizeof a class is at
    // least 1 in C++.
    return type != nullptr && type->factory != nullptr ? type->factory->objectSize() : 0;
}

// Lists the ids in the map's sorted order, not in table order. The comparison goes by character
// code, so capitals come before lower case: "AC Boost" precedes "Acoustic", and the "zunt." ids
// follow "Whammy". Use getTypeTable() when the order of the rows matters.
std::vector<std::string> FxRegistry::getFxIds()
{
    // A fresh vector is filled on each call, so callers who need the list often should keep it
    // instead of asking again.
    std::vector<std::string> ids;
    // Walking the map rather than the table yields each id once, and exactly those ids that
    // findType can resolve.
    for (const auto& entry : factoryMap())
        ids.push_back (entry.first);
    // The strings are copies, so the caller may sort or edit the list without affecting the
    // registry.
    return ids;
}

// Gives read access to all rows in the order they are written, starting with "Dummy", without
// building the map. The reference stays valid while the process runs, and its rows are the very
// objects that findType returns, so their addresses can be compared. Bind it to a reference, since
// copying the vector would lose that identity.
const std::vector<FxTypeInfo>& FxRegistry::getTypeTable()
{
    return typeTable();
}
} // namespace DSPLib
