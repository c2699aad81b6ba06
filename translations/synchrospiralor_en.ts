<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de">
<context>
    <name>AnalysisCharts</name>
    <message>
        <source>Noch kein Spaltausgang</source>
        <translation>No gap exit yet</translation>
    </message>
    <message>
        <source>Noch kein Lauf: START beginnt einen.</source>
        <translation>No run yet: START begins one.</translation>
    </message>
</context>
<context>
    <name>AnalysisWindow</name>
    <message>
        <source>Diagramme als PNG-Bild (*.png)</source>
        <translation>Charts as PNG image (*.png)</translation>
    </message>
    <message>
        <source>Diagramme als PDF-Dokument, A4 quer (*.pdf)</source>
        <translation>Charts as PDF document, A4 landscape (*.pdf)</translation>
    </message>
    <message>
        <source>Diagramme als SVG-Grafik (*.svg)</source>
        <translation>Charts as SVG graphic (*.svg)</translation>
    </message>
    <message>
        <source>%1 statt %2</source>
        <translation>%1 instead of %2</translation>
    </message>
    <message>
        <source>vor dem ersten Spaltausgang</source>
        <translation>before the first gap exit</translation>
    </message>
    <message>
        <source>nach Spaltdurchgang %1</source>
        <translation>after gap crossing %1</translation>
    </message>
    <message>
        <source>Auswertung</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Diagramme des Laufs</source>
        <translation>Charts of the run</translation>
    </message>
    <message>
        <source>Kinetische Energie mit dem Energiegewinn je Durchgang, HF-Phase und Frequenzen über den Spaltdurchgängen</source>
        <translation>Kinetic energy with the energy gained per crossing, RF phase and frequencies over the gap crossings</translation>
    </message>
    <message>
        <source>Spaltausgänge des Laufs</source>
        <translation>Gap exits of the run</translation>
    </message>
    <message>
        <source>Messwerte speichern…</source>
        <translation>Save measurements…</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Strg+S: die Messwerte als CSV oder die Diagramme als Bild</source>
        <translation>Ctrl+S: the measurements as CSV or the charts as a picture</translation>
    </message>
    <message>
        <source>Strg+C: die gewählten Zeilen, sonst alle, für eine Tabellenkalkulation</source>
        <translation>Ctrl+C: the selected rows, else all, for a spreadsheet</translation>
    </message>
    <message>
        <source>Während des Laufs geändert: %1</source>
        <translation>Changed during the run: %1</translation>
    </message>
    <message>
        <source>Kein Lauf</source>
        <translation>No run</translation>
    </message>
    <message>
        <source>START beginnt einen Lauf; die Auswertung folgt ihm.</source>
        <translation>START begins a run; the analysis follows it.</translation>
    </message>
    <message>
        <source>Messwerte speichern</source>
        <translation>Save measurements</translation>
    </message>
    <message>
        <source>es gibt keinen Lauf zu speichern</source>
        <translation>there is no run to save</translation>
    </message>
    <message>
        <source>Die Auswertung konnte nicht gespeichert werden:</source>
        <translation>The analysis could not be saved:</translation>
    </message>
    <message>
        <source>das Bild ließ sich nicht zeichnen</source>
        <translation>the picture could not be drawn</translation>
    </message>
    <message>
        <source>Spaltausgänge: %1</source>
        <translation>Gap exits: %1</translation>
    </message>
    <message>
        <source>Der Lauf läuft – %1</source>
        <translation>The run is running – %1</translation>
    </message>
    <message>
        <source>Am Rand nach %1 Schritten, Gesamtzeit %2 µs – %3</source>
        <translation>At the edge after %1 steps, total time %2 µs – %3</translation>
    </message>
    <message>
        <source>Durch einen Gleitkommafehler beendet nach %1 Schritten – %2</source>
        <translation>Ended by a floating-point fault after %1 steps – %2</translation>
    </message>
    <message>
        <source>Angehalten nach %1 Schritten – %2</source>
        <translation>Stopped after %1 steps – %2</translation>
    </message>
    <message>
        <source>Tabelle für Tabellenkalkulation (CSV, ;) (*.csv)</source>
        <translation>Table for spreadsheets (CSV, comma-separated) (*.csv)</translation>
    </message>
    <message>
        <source>CSV wie synchrospiralor-cli --csv (*.csv)</source>
        <translation>CSV as synchrospiralor-cli --csv writes it (*.csv)</translation>
    </message>
    <message>
        <source>(gezogen bis %1)</source>
        <translation>(dragged until %1)</translation>
    </message>
    <message>
        <source>Die Phase der Spannung beim Start, wie --phase des Kommandozeilenprogramms; gilt ab dem nächsten START</source>
        <translation>The phase of the voltage at the start, as the command-line program&apos;s --phase; applies from the next START</translation>
    </message>
    <message>
        <source>&amp;Startphase:</source>
        <translation>&amp;Start phase:</translation>
    </message>
    <message>
        <source>Startphase</source>
        <translation>Start phase</translation>
    </message>
    <message>
        <source>Vorgabe %1</source>
        <translation>Default %1</translation>
    </message>
    <message>
        <source>Während des Laufs geändert: %1-mal, zuletzt %2</source>
        <translation>Changed during the run: %1 times, most recently %2</translation>
    </message>
    <message>
        <source>%1, Startphase %2</source>
        <translation>%1, start phase %2</translation>
    </message>
    <message>
        <source>(gezeigt und gespeichert die neuesten %1)</source>
        <translation>(the newest %1 shown and saved)</translation>
    </message>
    <message>
        <source>Auswertung, Startphase %1</source>
        <translation>Analysis, start phase %1</translation>
    </message>
    <message>
        <source>Zurück zur voreingestellten Startphase</source>
        <translation>Back to the default start phase</translation>
    </message>
</context>
<context>
    <name>ConstantsTable</name>
    <message>
        <source>Die Simulation verwendet folgende Konstanten:</source>
        <translation>The simulation uses these constants:</translation>
    </message>
    <message>
        <source>Lichtgeschwindigkeit</source>
        <translation>Speed of light</translation>
    </message>
    <message>
        <source>Elementarladung</source>
        <translation>Elementary charge</translation>
    </message>
    <message>
        <source>Protonenmasse</source>
        <translation>Proton mass</translation>
    </message>
    <message>
        <source>Deuteronenmasse</source>
        <translation>Deuteron mass</translation>
    </message>
    <message>
        <source>Masse des Alphateilchens</source>
        <translation>Alpha particle mass</translation>
    </message>
</context>
<context>
    <name>Faults</name>
    <message>
        <source>Gleitkommaüberlauf</source>
        <translation>Floating-point overflow</translation>
    </message>
    <message>
        <source>Gleitkommadivision durch Null</source>
        <translation>Floating-point division by zero</translation>
    </message>
    <message>
        <source>Ungültige Gleitkommaoperation</source>
        <translation>Invalid floating-point operation</translation>
    </message>
</context>
<context>
    <name>FormComposition</name>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>m/s</translation>
    </message>
    <message>
        <source>v/c</source>
        <translation>v/c</translation>
    </message>
    <message>
        <source>Bahnradius</source>
        <translation>Orbit radius</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>kin. Energie</source>
        <translation>kin. energy</translation>
    </message>
    <message>
        <source>(MeV)</source>
        <translation>(MeV)</translation>
    </message>
    <message>
        <source>Spiralorfrequenz</source>
        <translation>RF frequency</translation>
    </message>
    <message>
        <source>MHz</source>
        <translation>MHz</translation>
    </message>
    <message>
        <source>Spalt-</source>
        <translation>Gap</translation>
    </message>
    <message>
        <source>durchgänge</source>
        <translation>crossings</translation>
    </message>
    <message>
        <source>Gesamtzeit</source>
        <translation>Total time</translation>
    </message>
    <message>
        <source>Mikrosek.</source>
        <translation>microsec.</translation>
    </message>
    <message>
        <source>Beschleunigungsspannung U </source>
        <translation>Amplitude of the dee voltage U </translation>
    </message>
    <message>
        <source>KV</source>
        <translation>kV</translation>
    </message>
    <message>
        <source>Magnetfeld B</source>
        <translation>Magn. field B</translation>
    </message>
    <message>
        <source>Tesla</source>
        <translation>tesla</translation>
    </message>
    <message>
        <source>Null</source>
        <translation>Zero</translation>
    </message>
    <message>
        <source>Frequenz:</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Weiter</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Simulations-</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>geschwindigkeit</source>
        <translation>speed</translation>
    </message>
    <message>
        <source>Konstanten</source>
        <translation>Constants</translation>
    </message>
    <message>
        <source>Beschleunigungsspannung</source>
        <translation>Gap voltage</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Zur Simulation</source>
        <translation>Go to the simulation</translation>
    </message>
    <message>
        <source>Beschleunigungsspannung (kV)</source>
        <translation>Gap voltage (kV)</translation>
    </message>
    <message>
        <source>Magnetfeld (Tesla)</source>
        <translation>Magnetic field (tesla)</translation>
    </message>
    <message>
        <source>Null (Spannung)</source>
        <translation>Zero (voltage)</translation>
    </message>
    <message>
        <source>Null (Magnetfeld)</source>
        <translation>Zero (magnetic field)</translation>
    </message>
    <message>
        <source>Simulationsgeschwindigkeit</source>
        <translation>Simulation speed</translation>
    </message>
    <message>
        <source>Geschwindigkeit (10⁸ m/s)</source>
        <translation>Speed (10⁸ m/s)</translation>
    </message>
    <message>
        <source>Bahnradius (m)</source>
        <translation>Orbit radius (m)</translation>
    </message>
    <message>
        <source>Kinetische Energie (MeV)</source>
        <translation>Kinetic energy (MeV)</translation>
    </message>
    <message>
        <source>Spiralorfrequenz (MHz)</source>
        <translation>RF frequency (MHz)</translation>
    </message>
    <message>
        <source>Spaltdurchgänge</source>
        <translation>Gap crossings</translation>
    </message>
    <message>
        <source>Gesamtzeit (Mikrosekunden)</source>
        <translation>Total time (microseconds)</translation>
    </message>
    <message>
        <source>Frequenz:</source>
        <comment>the mode caption over the picture, which has room for a colon</comment>
        <translation>Frequency:</translation>
    </message>
</context>
<context>
    <name>GapExitTable</name>
    <message>
        <source>Schritt</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Spaltdurchgänge</source>
        <translation>Gap crossings</translation>
    </message>
    <message>
        <source>Bahnradius (m)</source>
        <translation>Orbit radius (m)</translation>
    </message>
    <message>
        <source>Geschwindigkeit (10⁸ m/s)</source>
        <translation>Speed (10⁸ m/s)</translation>
    </message>
    <message>
        <source>v/c</source>
        <translation>v/c</translation>
    </message>
    <message>
        <source>Spiralorfrequenz (MHz)</source>
        <translation>RF frequency (MHz)</translation>
    </message>
    <message>
        <source>Kinetische Energie (MeV)</source>
        <translation>Kinetic energy (MeV)</translation>
    </message>
    <message>
        <source>Zeit (µs)</source>
        <translation>Time (µs)</translation>
    </message>
    <message>
        <source>HF-Phase (°)</source>
        <translation>RF phase (°)</translation>
    </message>
    <message>
        <source>Energiegewinn (MeV)</source>
        <translation>Energy gain (MeV)</translation>
    </message>
    <message>
        <source>Umlauffrequenz des Ions (MHz)</source>
        <translation>Ion&apos;s revolution frequency (MHz)</translation>
    </message>
    <message>
        <source>Spalt-
durchgänge</source>
        <translation>Gap
crossings</translation>
    </message>
    <message>
        <source>Energie des synchronen Teilchens (MeV)</source>
        <translation>Synchronous ion&apos;s energy (MeV)</translation>
    </message>
    <message>
        <source>Energie des
synchronen
Teilchens
(MeV)</source>
        <translation>Synchronous
ion&apos;s
energy
(MeV)</translation>
    </message>
    <message>
        <source>Abweichung W = E − Eₛ (MeV)</source>
        <translation>Deviation W = E − Eₛ (MeV)</translation>
    </message>
    <message>
        <source>Abweichung
W = E − Eₛ
(MeV)</source>
        <translation>Deviation
W = E − Eₛ
(MeV)</translation>
    </message>
</context>
<context>
    <name>InformationPage</name>
    <message>
        <source>Bahnen positiver Ionen im Spiralor – mit relativistischer Massenzunahme</source>
        <translation>Orbits of positive ions in the cyclotron – with the relativistic mass increase</translation>
    </message>
    <message>
        <source>&lt;p style=&quot;font-size:12px&quot;&gt;&lt;b&gt;Tastatur:&lt;/b&gt; Strg&amp;nbsp;+&amp;nbsp;Plus&amp;nbsp;/&amp;nbsp;Minus vergrößert und verkleinert, F11&amp;nbsp;Vollbild, F2&amp;nbsp;Auswertung, Strg&amp;nbsp;+&amp;nbsp;C kopiert das Bild, Strg&amp;nbsp;+&amp;nbsp;S speichert es&lt;/p&gt;</source>
        <translation>&lt;p style=&quot;font-size:12px&quot;&gt;&lt;b&gt;Keyboard:&lt;/b&gt; Ctrl&amp;nbsp;+&amp;nbsp;Plus&amp;nbsp;/&amp;nbsp;Minus zooms in and out, F11&amp;nbsp;full screen, F2&amp;nbsp;analysis, Ctrl&amp;nbsp;+&amp;nbsp;C copies the picture, Ctrl&amp;nbsp;+&amp;nbsp;S saves it&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Worum es geht&lt;/h2&gt;&lt;p&gt;Das Programm simuliert die Bahnen positiver Ionen im Spiralor und berücksichtigt dabei die relativistische Massen&amp;shy;zunahme. Ein Magnetfeld &lt;i&gt;B&lt;/i&gt; senkrecht zur Bildebene hält die Ionen auf Kreis&amp;shy;bahnen, und bei jedem Durchgang durch den Spalt zwischen den beiden D-förmigen Elektroden, den Duanten, beschleunigt sie die Wechsel&amp;shy;spannung &lt;i&gt;U&lt;/i&gt;.&lt;/p&gt;&lt;h2&gt;Das klassische Spiralor&lt;/h2&gt;&lt;p&gt;Ladung &lt;i&gt;q&lt;/i&gt; und Masse &lt;i&gt;m&lt;/i&gt; kreisen im Feld mit der Kreisfrequenz&lt;/p&gt;</source>
        <translation>&lt;h2&gt;What it is about&lt;/h2&gt;&lt;p&gt;The program simulates the orbits of positive ions in the cyclotron and takes the relativistic mass increase into account. A magnetic field &lt;i&gt;B&lt;/i&gt; perpendicular to the screen keeps the ions on circular orbits, and each time they pass through the gap between the two D-shaped electrodes, the dees, the alternating voltage &lt;i&gt;U&lt;/i&gt; accelerates them.&lt;/p&gt;&lt;h2&gt;The classic cyclotron&lt;/h2&gt;&lt;p&gt;A charge &lt;i&gt;q&lt;/i&gt; of mass &lt;i&gt;m&lt;/i&gt; circles with the angular frequency&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Sie hängt nicht vom Bahnradius ab, solange die Masse konstant bleibt. Mit der Geschwindig&amp;shy;keit wächst aber die Masse, und die Umlauf&amp;shy;frequenz sinkt: Bei fester Frequenz gerät das klassische Spiralor außer Takt, die Teilchen kommen immer später zum Spalt und werden gebremst. In der Betriebsart „%1“ geschieht das ab etwa 15 bis 20&amp;nbsp;% der Licht&amp;shy;geschwindig&amp;shy;keit.&lt;/p&gt;&lt;h2&gt;Hinweise zur Simulation&lt;/h2&gt;&lt;ul&gt;&lt;li&gt;Die Kammer hat einen Durchmesser von 1&amp;nbsp;m.&lt;/li&gt;&lt;li&gt;Reale Anlagen arbeiten mit etwa 200 bis 400&amp;nbsp;kV und bis etwa 2&amp;nbsp;T. Die Simulation erlaubt höhere Werte, damit auf dem Bildschirm wenige, deutlich getrennte Bahnen entstehen.&lt;/li&gt;&lt;li&gt;Die Bewegungs&amp;shy;gleichungen werden mit dem Runge-Kutta-Verfahren vierter Ordnung gelöst.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;p&gt;It does not depend on the orbit radius as long as the mass stays constant. But the mass grows with the speed, and the revolution frequency falls: at a fixed frequency the classic cyclotron falls out of step, the particles reach the gap later and later and are slowed down. In the mode “%1” this happens from about 15 to 20&amp;nbsp;% of the speed of light.&lt;/p&gt;&lt;h2&gt;Notes on the simulation&lt;/h2&gt;&lt;ul&gt;&lt;li&gt;The chamber is 1&amp;nbsp;m across.&lt;/li&gt;&lt;li&gt;Real machines work with about 200 to 400&amp;nbsp;kV and up to about 2&amp;nbsp;T. The simulation allows higher values, so that a few clearly separated orbits appear on the screen.&lt;/li&gt;&lt;li&gt;The equations of motion are solved with the fourth-order Runge-Kutta method.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Auswege&lt;/h2&gt;&lt;p&gt;&lt;b&gt;Ein Feld, das nach außen ansteigt.&lt;/b&gt; Wächst das Magnetfeld mit dem Radius so wie die Masse, bleibt die Umlauf&amp;shy;frequenz gleich: das isochrone Spiralor der Betriebsart „%1“.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Eine Frequenz, die dem Teilchen folgt.&lt;/b&gt; In der Betriebsart „%2“ folgt die Frequenz der Spannung der sinkenden Umlauf&amp;shy;frequenz, die Spannung am Spalt ihr in der Phase:&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Remedies&lt;/h2&gt;&lt;p&gt;&lt;b&gt;A field that increases with radius.&lt;/b&gt; If the field grows with the radius just as the mass does, the revolution frequency stays the same: the isochronous cyclotron, mode “%1”.&lt;/p&gt;&lt;p&gt;&lt;b&gt;A frequency that follows the particle.&lt;/b&gt; In the mode “%2” the voltage’s frequency follows the falling revolution frequency, and the gap voltage follows it in phase:&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;mit der Ruhemasse &lt;i&gt;m&lt;/i&gt;&lt;sub&gt;0&lt;/sub&gt;, der Geschwindig&amp;shy;keit &lt;i&gt;v&lt;/i&gt;(&lt;i&gt;t&lt;/i&gt;), der Licht&amp;shy;geschwindig&amp;shy;keit &lt;i&gt;c&lt;/i&gt; und der Amplitude &lt;i&gt;U&lt;/i&gt;&lt;sub&gt;0&lt;/sub&gt;. Die Frequenz passt nur zu Teilchen, die gemeinsam umlaufen: Das SynchroSpiralor liefert einen gepulsten Strahl, ein Teilchen&amp;shy;paket nach dem anderen.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Eine Frequenz nach Programm.&lt;/b&gt; Im echten Synchro&amp;shy;zyklotron, der Betriebsart „%1“, fällt die Frequenz nach Programm. Ionen nahe der synchronen Phase &lt;i&gt;φ&lt;/i&gt;&lt;sub&gt;s&lt;/sub&gt; bleiben im Takt: Kommt eines zu spät, gewinnt es weniger, wird leichter, kreist schneller, kommt früher. Es pendelt um &lt;i&gt;φ&lt;/i&gt;&lt;sub&gt;s&lt;/sub&gt;, die übrigen gehen verloren.&lt;/p&gt;</source>
        <translation>&lt;p&gt;with the rest mass &lt;i&gt;m&lt;/i&gt;&lt;sub&gt;0&lt;/sub&gt;, the speed &lt;i&gt;v&lt;/i&gt;(&lt;i&gt;t&lt;/i&gt;), the speed of light &lt;i&gt;c&lt;/i&gt; and the amplitude &lt;i&gt;U&lt;/i&gt;&lt;sub&gt;0&lt;/sub&gt;. The frequency suits only particles that circle together: the synchrocyclotron delivers a pulsed beam, bunch after bunch.&lt;/p&gt;&lt;p&gt;&lt;b&gt;A programmed frequency.&lt;/b&gt; In the real synchrocyclotron, the mode “%1”, the frequency falls on a fixed program. Ions near the synchronous phase &lt;i&gt;φ&lt;/i&gt;&lt;sub&gt;s&lt;/sub&gt; stay in step: one that comes too late gains less, becomes lighter, circles faster, comes earlier. It swings about &lt;i&gt;φ&lt;/i&gt;&lt;sub&gt;s&lt;/sub&gt;, the others are lost.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>de</source>
        <extracomment>The code of the language of this translation, &quot;en&quot; for English: it picks the pictures with text that are drawn in that language.</extracomment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>LayoutPicture</name>
    <message>
        <source>das Bild ließ sich nicht zeichnen</source>
        <translation>the picture could not be drawn</translation>
    </message>
</context>
<context>
    <name>PictureText</name>
    <message>
        <source> und </source>
        <translation> and </translation>
    </message>
    <message>
        <source>%1 Frequenz im Vergleich</source>
        <translation>%1 frequency compared</translation>
    </message>
    <message>
        <source>%1 im Vergleich</source>
        <translation>%1 compared</translation>
    </message>
    <message>
        <source>Bahnen in der Kammer (Aufsicht)</source>
        <translation>Orbits in the chamber (top view)</translation>
    </message>
    <message>
        <source>Bahn in der Kammer (Aufsicht)</source>
        <translation>Orbit in the chamber (top view)</translation>
    </message>
    <message>
        <source>Kammerradius 0,5 m, Beschleunigungsspalt weiß</source>
        <translation>Chamber radius 0.5 m, accelerating gap in white</translation>
    </message>
    <message>
        <source>Spaltdurchgänge</source>
        <translation>Gap crossings</translation>
    </message>
    <message>
        <source>Kinetische Energie (MeV)</source>
        <translation>Kinetic energy (MeV)</translation>
    </message>
    <message>
        <source>HF-Phase (°)</source>
        <translation>RF phase (°)</translation>
    </message>
    <message>
        <source>Bremsbereich</source>
        <translation>Deceleration region</translation>
    </message>
    <message>
        <source>je Lauf höchstens %1 Schritte</source>
        <translation>at most %1 steps per run</translation>
    </message>
    <message>
        <source>, Teil %1 von %2: jeder %2. Punkt</source>
        <translation>, part %1 of %2: one point in %2</translation>
    </message>
    <message>
        <source>%1 bis %2 in Schritten von %3</source>
        <translation>%1 to %2 in steps of %3</translation>
    </message>
    <message>
        <source>Rand der Kammer erreicht</source>
        <translation>reached the edge of the chamber</translation>
    </message>
    <message>
        <source>Rand nicht erreicht (Schrittgrenze)</source>
        <translation>did not reach the edge (step limit)</translation>
    </message>
    <message>
        <source>Höchste Energie an einem Spaltausgang</source>
        <translation>Peak energy (at any gap exit)</translation>
    </message>
    <message>
        <source>Endenergie (beim letzten Spaltausgang)</source>
        <translation>Final energy (at the last gap exit)</translation>
    </message>
    <message>
        <source>Beschleunigungsspannung</source>
        <translation>Gap voltage</translation>
    </message>
    <message>
        <source>Magnetfeld</source>
        <translation>Magnetic field</translation>
    </message>
    <message>
        <source>Startphase</source>
        <translation>Start phase</translation>
    </message>
    <message>
        <source>Start des Fensters</source>
        <translation>the window&apos;s start</translation>
    </message>
    <message>
        <source>Energie am Rand (MeV)</source>
        <translation>Energy at the edge (MeV)</translation>
    </message>
    <message>
        <source>Startwerte des Fensters</source>
        <translation>the window&apos;s start-up settings</translation>
    </message>
    <message>
        <source>Frequenz (MHz)</source>
        <translation>Frequency (MHz)</translation>
    </message>
    <message>
        <source>HF-Frequenz der Spannung</source>
        <translation>RF frequency of the voltage</translation>
    </message>
    <message>
        <source>Umlauffrequenz des Ions q·B/m</source>
        <translation>Ion&apos;s revolution frequency q·B/m</translation>
    </message>
    <message>
        <source>Gewinn je Durchgang (MeV)</source>
        <translation>Gain per crossing (MeV)</translation>
    </message>
    <message>
        <source>%1, %2, %3, synchrone Phase %4: %5 Ionen, Start %6 bis %7 µs</source>
        <translation>%1, %2, %3, synchronous phase %4: %5 ions, starts %6 to %7 µs</translation>
    </message>
    <message>
        <source>Rand der Kammer erreicht (eingefangen)</source>
        <translation>reached the edge of the chamber (captured)</translation>
    </message>
    <message>
        <source>verloren oder Ende des Programms</source>
        <translation>lost, or the end of the sweep</translation>
    </message>
    <message>
        <source>Startzeit im Programm (µs)</source>
        <translation>Start time in the sweep (µs)</translation>
    </message>
    <message>
        <source>Energie beim letzten Spaltausgang</source>
        <translation>Energy at the last gap exit</translation>
    </message>
    <message>
        <source>Eingefangen (1) oder nicht (0)</source>
        <translation>Captured (1) or not (0)</translation>
    </message>
    <message>
        <source>eingefangen</source>
        <translation>captured</translation>
    </message>
    <message>
        <source>synchrones Teilchen</source>
        <translation>synchronous ion</translation>
    </message>
    <message>
        <source>W = E − Eₛ (MeV)</source>
        <translation>W = E − Eₛ (MeV)</translation>
    </message>
    <message>
        <source>Separatrix</source>
        <translation>separatrix</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Protonen</source>
        <translation>Protons</translation>
    </message>
    <message>
        <source>Deuteronen</source>
        <translation>Deuterons</translation>
    </message>
    <message>
        <source>Helium-Kerne (Alphateilchen)</source>
        <translation>Helium nuclei (alpha particles)</translation>
    </message>
    <message>
        <source>Alphateilchen</source>
        <translation>Alpha particles</translation>
    </message>
    <message>
        <source>konstant   ( klassisches Spiralor )</source>
        <translation>constant   ( classic cyclotron )</translation>
    </message>
    <message>
        <source> konstant </source>
        <translation> constant</translation>
    </message>
    <message>
        <source>konstante Frequenz</source>
        <translation>constant frequency</translation>
    </message>
    <message>
        <source>konstante</source>
        <translation>constant</translation>
    </message>
    <message>
        <source>synchron  ( SynchroSpiralor )</source>
        <translation>synchronous (synchrocyclotron)</translation>
    </message>
    <message>
        <source> synchron </source>
        <translation> synchr.</translation>
    </message>
    <message>
        <source>synchrone Frequenz</source>
        <translation>synchronous frequency</translation>
    </message>
    <message>
        <source>synchrone</source>
        <translation>synchronous</translation>
    </message>
    <message>
        <source>isochron  ( Feld steigt nach außen )</source>
        <translation>isochronous  ( field rises outwards )</translation>
    </message>
    <message>
        <source> isochron </source>
        <translation> isochr.</translation>
    </message>
    <message>
        <source>isochron</source>
        <translation>isochronous</translation>
    </message>
    <message>
        <source>konstant</source>
        <translation>constant</translation>
    </message>
    <message>
        <source>synchron</source>
        <translation>synchronous</translation>
    </message>
    <message>
        <source>moduliert ( Frequenz nach Programm )</source>
        <translation>modulated (programmed sweep)</translation>
    </message>
    <message>
        <source> moduliert </source>
        <translation> modul. </translation>
    </message>
    <message>
        <source>modulierte Frequenz</source>
        <translation>modulated frequency</translation>
    </message>
    <message>
        <source>modulierte</source>
        <translation>modulated</translation>
    </message>
    <message>
        <source>moduliert</source>
        <translation>modulated</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>PDF-Dokument, A4 quer (*.pdf)</source>
        <translation>PDF document, A4 landscape (*.pdf)</translation>
    </message>
    <message>
        <source>SVG-Grafik (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht gespeichert werden:</source>
        <translation>The picture could not be saved:</translation>
    </message>
    <message>
        <source>Auswertung</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Bild kopieren</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>Bild speichern…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Vergrößern</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Verkleinern</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation>Original size</translation>
    </message>
    <message>
        <source>Vollbild</source>
        <translation>Full screen</translation>
    </message>
</context>
</TS>
