// The page's start and its refresh: everything is read again from the program after any change
// the program tells of.
'use strict';

var App = (function () {
  var meterPeriodMs = 60;
  var spectrumPeriodMs = 250;

  function renderHeader() {
    UI.$('ampName').textContent = Native.call('AudioProcessorManager.DisplayNameOfCurrentAmp') || 'Untitled amp';
    UI.$('ampCategory').textContent = Native.call('AudioProcessorManager.CategoryOfCurrentAmp') || '';
    UI.$('previewBadge').hidden = Native.call('AudioProcessorManager.isPreviewingPreset') !== true;
  }

  function refresh() {
    renderHeader();
    Library.render();
    SigPath.render();
    BlockEditor.render();
    BottomBar.render();
  }

  function renameCurrentAmp() {
    UI.ask('Amp name', [{ name: 'name', label: 'Name', value: UI.$('ampName').textContent }], function (values) {
      Native.call('AudioProcessorManager.SetNameOfCurrentAmp', { name: values.name });
      renderHeader();
    });
  }

  document.addEventListener('DOMContentLoaded', function () {
    UI.$('ampName').addEventListener('dblclick', renameCurrentAmp);
    ['sigpath.didDeserializeJson', 'sigpath.didUpdateState', 'onUpdateBottomBar', 'PreviewStopped'].forEach(function (name) {
      Native.on(name, refresh);
    });
    Native.on('closePresetMenu', function () { UI.finish(false); });
    Native.on('ShowAlertMessage', function (data) {
      UI.tell('ZUNT AMP', data && data.message ? data.message : String(data || ''));
    });
    Native.on('audioProcessor.mainPanelParamChanged', function () { BlockEditor.render(); });
    refresh();
    setInterval(BottomBar.updateMeters, meterPeriodMs);
    setInterval(BlockEditor.updateSpectrum, spectrumPeriodMs);
  });

  return { refresh: refresh };
})();
