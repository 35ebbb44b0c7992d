// The bottom bar: input and output levels with their live meters, the noise gate, room and hum
// reduction of the chain, and the tone-matching switches.
'use strict';

var BottomBar = (function () {
  var meterFloorDb = -60;

  function readBar() {
    var bar = Native.call('AudioProcessorManager.GetBottomBar');
    return bar && typeof bar === 'object' ? bar : null;
  }

  function stageParam(stage, id) {
    var params = stage && Array.isArray(stage.params) ? stage.params : [];
    for (var i = 0; i < params.length; ++i)
      if (params[i].id === id)
        return params[i];
    return null;
  }

  function render() {
    var bar = readBar();
    if (!bar)
      return;
    UI.$('inputLevel').value = bar.inputLevel ? bar.inputLevel.level : 0;
    UI.$('outputLevel').value = bar.outputLevel ? bar.outputLevel.level : 0;
    UI.$('gateOn').checked = !!(bar.noisegate && bar.noisegate.isActive);
    UI.$('roomOn').checked = !!(bar.roomControl && bar.roomControl.isActive);
    UI.$('humOn').checked = !!(bar.humReduction && bar.humReduction.isActive);
    var threshold = stageParam(bar.noisegate, 0);
    UI.$('gateThreshold').value = threshold ? threshold.value : 0;
    var mix = stageParam(bar.roomControl, 0);
    UI.$('roomMix').value = mix ? mix.value : 0;
    var matching = Native.call('Fx.IsActive', { id: 'zunt.toneMatching' });
    UI.$('matchOn').checked = matching === true;
    UI.$('matchOn').disabled = matching === null;
    UI.$('matchRouting').classList.toggle('on', Native.call('AudioProcessorManager.IsAmpMatchingRouting') === true);
  }

  /** Changes the bar's JSON and hands the whole bar back. */
  function edit(change) {
    var bar = readBar();
    if (!bar)
      return;
    change(bar);
    Native.call('AudioProcessorManager.SetBottomBar', bar);
  }

  function setStageParam(stage, id, value) {
    var param = stageParam(stage, id);
    if (param)
      param.value = value;
    else if (stage)
      (stage.params = stage.params || []).push({ id: id, value: value });
  }

  /** dB as the width of a meter's bar, from the floor to 0 dB. */
  function meterWidth(db) {
    return Math.max(0, Math.min(100, 100 * (db - meterFloorDb) / -meterFloorDb));
  }

  function showMeter(fillId, readoutId, db) {
    if (typeof db !== 'number')
      return;
    var fill = UI.$(fillId);
    fill.style.width = meterWidth(db) + '%';
    fill.setAttribute('data-db', db.toFixed(1));
    fill.classList.toggle('hot', db > -3);
    UI.$(readoutId).textContent = db <= -999 ? '-\u221e dB' : db.toFixed(1) + ' dB';
  }

  function updateMeters() {
    showMeter('inputMeter', 'inputReadout', Native.call('InputStage.GetMaxVolumeValue'));
    showMeter('outputMeter', 'outputReadout', Native.call('OutputStage.GetMaxVolumeValue'));
  }

  document.addEventListener('DOMContentLoaded', function () {
    UI.$('inputLevel').addEventListener('input', function (event) {
      edit(function (bar) { bar.inputLevel = { level: parseFloat(event.target.value) }; });
    });
    UI.$('outputLevel').addEventListener('input', function (event) {
      edit(function (bar) { bar.outputLevel = { level: parseFloat(event.target.value) }; });
    });
    [['gateOn', 'noisegate'], ['roomOn', 'roomControl'], ['humOn', 'humReduction']].forEach(function (pair) {
      UI.$(pair[0]).addEventListener('change', function (event) {
        edit(function (bar) { if (bar[pair[1]]) bar[pair[1]].isActive = event.target.checked; });
      });
    });
    UI.$('gateThreshold').addEventListener('input', function (event) {
      edit(function (bar) { setStageParam(bar.noisegate, 0, parseFloat(event.target.value)); });
    });
    UI.$('roomMix').addEventListener('input', function (event) {
      edit(function (bar) { setStageParam(bar.roomControl, 0, parseFloat(event.target.value)); });
    });
    UI.$('matchOn').addEventListener('change', function (event) {
      SigPath.setActive('zunt.toneMatching', event.target.checked);
    });
    UI.$('matchRouting').addEventListener('click', function () {
      var routing = Native.call('AudioProcessorManager.IsAmpMatchingRouting') === true;
      Native.call(routing ? 'AudioProcessorManager.DeactivateAmpMatchingRouting'
                          : 'AudioProcessorManager.ActivateAmpMatchingRouting');
      render();
    });
  });

  return { render: render, updateMeters: updateMeters, meterWidth: meterWidth };
})();
